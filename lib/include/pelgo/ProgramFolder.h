#pragma once

// Where the programs find their data folders XML/, help/ and Imagens/.
//
// A program looks, in this order:
//  1. beside itself: the build tree's program folder, or any folder that
//     holds the programs and the data together;
//  2. in ../share/pelgo from its own folder: an installed package, with the
//     programs in bin/ and the data in share/pelgo/.
// An installed package's data is read-only. The data updater writes newer
// data files to the user's own folder, $XDG_DATA_HOME/pelgo/XML
// (~/.local/share/pelgo/XML by default), and every program reads a data file
// there in preference to the installed one. Data beside the programs has no
// such user folder: the updater replaces the files in place, as a developer
// expects of a build tree.

#include <string>

namespace pelgo {

struct DataFolders {
    std::string installed; // holds XML/, help/ and Imagens/
    std::string user;      // "" or the folder whose XML/ holds the user's newer data files
};

// The user's data folder for an installed package: $XDG_DATA_HOME/pelgo when
// that is an absolute path, else $HOME/.local/share/pelgo ("" without either).
std::string userDataFolderOf(const char* xdgDataHome, const char* home);

// The data folders of a program in `programDir` (see the order above). When
// neither place holds XML/, the folder of the program, so that messages name
// the folder where the data was looked for first.
DataFolders findDataFolders(const std::string& programDir, const std::string& userFolder);

// The data folders of the running program, or those set below.
DataFolders dataFolders();
// Sets both folders (the data check points them at the data it checks).
// An empty `installed` returns to the running program's own.
void setDataFolders(const DataFolders& folders);

// The installation's data folder (dataFolders().installed).
std::string programFolder();

// Points the programs at the data of another folder, and only there (tests,
// and the tools' --data FOLDER). An empty path returns to the running
// program's own data folders.
void setProgramFolder(const std::string& path);

// The file a program reads: <user>/XML/fileName when the user's folder holds
// it, else <installed>/XML/fileName.
std::string dataFilePath(const std::string& fileName);

// How a message names the data file `file`: for a bare file name of XML/
// ("Tarvo.xml") that the user's folder holds, its path there, the file the
// programs read; otherwise `file` as it is.
std::string dataFileShownAs(const std::string& file);

// Where the updater writes a newer version of a data file: below the user's
// folder for an installed package, else in place.
std::string writableDataFilePath(const std::string& fileName);

} // namespace pelgo

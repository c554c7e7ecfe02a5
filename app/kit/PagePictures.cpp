#include "PagePictures.h"

#include "AppText.h"
#include "Palette.h"

#include <QImage>

#include <future>

namespace pelgo::app {

namespace {

// The page picture and the side picture, decoded on worker threads while the
// window is being built.
struct PictureDecoding {
    const char* fileName;
    std::future<QImage> decoded;
};

PictureDecoding& backgroundDecoding()
{
    static PictureDecoding decoding{"fundo_tela.png", {}};
    return decoding;
}

PictureDecoding& sideDecoding()
{
    static PictureDecoding decoding{"lateral.png", {}};
    return decoding;
}

void startDecoding(PictureDecoding& decoding)
{
    if (!decoding.decoded.valid())
        decoding.decoded = std::async(std::launch::async, [file = installedFile(QStringLiteral("Imagens"),
                                                                                 QLatin1String(decoding.fileName))] {
            // Converted here too, to the form a pixmap keeps, rather than on the main thread.
            const QImage decoded(file);
            return decoded.convertToFormat(decoded.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                                     : QImage::Format_RGB32);
        });
}

QPixmap decodedPicture(PictureDecoding& decoding)
{
    startDecoding(decoding);
    return QPixmap::fromImage(decoding.decoded.get());
}

} // namespace

void preloadPagePictures()
{
    startDecoding(sideDecoding());
    startDecoding(backgroundDecoding());
}

const QPixmap& sidePicture()
{
    static const QPixmap picture = decodedPicture(sideDecoding());
    return picture;
}

const QPixmap& pagePicture()
{
    static const QPixmap picture = [] {
        QPixmap loaded = decodedPicture(backgroundDecoding());
        if (loaded.isNull()) {
            loaded = QPixmap(kPageSize);
            loaded.fill(palette::page);
        }
        return loaded;
    }();
    return picture;
}

} // namespace pelgo::app

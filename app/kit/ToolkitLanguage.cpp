/*
 * Maps wizard language codes to the toolkit's translation locales and keeps at most one such
 * translator installed, swapping it when the language changes.
 */
#include "ToolkitLanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

namespace pelgo::app {

QString toolkitLocaleOf(const QString& languageCode)
{
    if (languageCode == QLatin1String("POR"))
        return QStringLiteral("pt_BR");
    if (languageCode == QLatin1String("ESP"))
        return QStringLiteral("es");
    return QString();
}

bool useToolkitLanguage(const QString& languageCode)
{
    // Own the installed translator for the whole run; installedLocale records the last locale
    // asked for, even one whose load failed.
    static std::unique_ptr<QTranslator> installed;
    static QString installedLocale;
    const QString locale = toolkitLocaleOf(languageCode);
    // Asking again for the same locale does nothing: a failed load is not retried and still
    // reports false.
    if (locale == installedLocale)
        return installed != nullptr;
    if (installed) {
        QCoreApplication::removeTranslator(installed.get());
        installed.reset();
    }
    installedLocale = locale;
    if (locale.isEmpty())
        return false;
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QStringLiteral("qtbase_") + locale, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    QCoreApplication::installTranslator(translator.get());
    installed = std::move(translator);
    return true;
}

} // namespace pelgo::app

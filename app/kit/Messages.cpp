#include "Messages.h"

#include <QMessageBox>
#include <QWidget>

namespace pelgo::app {

namespace {
std::function<void(const QString&)>& handler()
{
    static std::function<void(const QString&)> current;
    return current;
}
} // namespace

void mostraMensagem(QWidget* parent, const QString& text)
{
    if (handler()) {
        handler()(text);
        return;
    }
    QWidget* window = parent ? parent->window() : nullptr;
    QMessageBox box(QMessageBox::Information, window ? window->windowTitle() : QString(), QString(),
                    QMessageBox::Ok, window);
    // Messages quote names and values from files: shown as they are, never
    // read as markup (a link, a picture, big or coloured text).
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    box.exec();
}

void setMessageHandler(std::function<void(const QString&)> handler_)
{
    handler() = std::move(handler_);
}

} // namespace pelgo::app

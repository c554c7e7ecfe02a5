// The yardstick of the start benchmark: a minimal Qt Widgets program that
// shows one window, up to that window painted.

#include "StartProbe.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>

namespace {
class PaintedLabel : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QLabel::paintEvent(event);
        QTimer::singleShot(0, qApp, [] { pelgo::bench::reportPaintedAndExit(); });
    }
};
} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    PaintedLabel window(QStringLiteral("Hello"));
    window.resize(779, 538);
    window.show();
    return application.exec();
}

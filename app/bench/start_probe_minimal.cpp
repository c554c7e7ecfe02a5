// The yardstick of the start benchmark: a minimal Qt Widgets program that
// shows one window and quits as soon as it has been painted.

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
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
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

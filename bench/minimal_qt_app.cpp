// The yardstick for start-up: a minimal Qt Widgets program with a main window
// and a text memo, which quits as soon as it is ready and idle.
#include <QApplication>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QTimer>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow window;
  window.setCentralWidget(new QPlainTextEdit(&window));
  window.show();
  QTimer::singleShot(0, &app, [] { QCoreApplication::quit(); });
  return QApplication::exec();
}

#pragma once
// TFormAbout: the small modal About box with the logo, the version and the build date and time. Its
// caption follows the language each time it is shown; a click on "OK" closes it.
#include <QDialog>

class QLabel;

namespace zavo {

class TFormAbout : public QDialog {
    Q_OBJECT
  public:
    static constexpr int kClientWidth = 240;
    static constexpr int kClientHeight = 267;

    explicit TFormAbout(int language, QWidget* parent = nullptr);

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    int language_;
    QLabel* labelExit_ = nullptr;
};

} // namespace zavo

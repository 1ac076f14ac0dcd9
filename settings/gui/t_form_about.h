#pragma once
// TFormAbout: the small modal About box with the logo, the version and the build date and time. Its
// caption follows the language each time it is shown; its "OK" button closes it.
#include <QDialog>

namespace zavo {

class TFormAbout : public QDialog {
    Q_OBJECT
  public:
    static constexpr int kClientWidth = 240;
    static constexpr int kClientHeight = 267;

    explicit TFormAbout(int language, QWidget* parent = nullptr);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    int language_;
};

} // namespace zavo

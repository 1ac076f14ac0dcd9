#pragma once
// The edit of a value editor: tells when the user leaves it and when Enter is pressed. Enter is
// swallowed and moves the focus to the next control, as the tool has always done. Leaving the window
// as a whole (another program, a menu) is no leaving of the edit.
#include <QLineEdit>

namespace zavo {

class ParamEdit : public QLineEdit {
    Q_OBJECT
  public:
    explicit ParamEdit(QWidget* parent = nullptr);

  signals:
    void FocusLost();
    void EnterPressed();

  protected:
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace zavo

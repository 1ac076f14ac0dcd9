#pragma once
// TRadioGroup: a group box holding a column-wise list of radio buttons, one of which (or none) is the
// selected item. A user's click on an item reports it (Click); setting the item from the program does
// not. The buttons take the focus when clicked but are no tab stops.
#include <QGroupBox>
#include <QStringList>
#include <vector>

class QRadioButton;

namespace zavo {

class TRadioGroup : public QGroupBox {
    Q_OBJECT
  public:
    explicit TRadioGroup(QWidget* parent = nullptr);

    // Replaces the items (each cut to 31 characters); the selection is cleared.
    void SetItems(const QStringList& items);
    // The text of one item (cut likewise); the selection stays.
    void SetItemText(int index, const QString& text);
    void SetColumns(int columns);
    int Count() const { return static_cast<int>(buttons_.size()); }

    // The selected item, -1 for none.
    int ItemIndex() const;
    // Selects an item; -1 or an index beyond the items clears the selection.
    void SetItemIndex(int index);

    QRadioButton* Button(int index) const { return buttons_[static_cast<std::size_t>(index)]; }

  signals:
    void Click(int index);

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void Arrange();

    std::vector<QRadioButton*> buttons_;
    int columns_ = 1;
};

// Item texts are cut to this many characters.
inline constexpr int kItemTextLength = 31;
QString ItemText(const QString& text);
// A caption shown as it is on a button or group box ('&' is no mnemonic there).
QString LiteralCaption(QString text);

// Checks or unchecks one radio button of an exclusive set; unchecking the checked one leaves the set
// with none checked.
void SetRadioChecked(QRadioButton* button, bool checked);

} // namespace zavo

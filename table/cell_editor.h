#pragma once
// The in-place cell editor's text rules: which characters it takes, the 16-character limit, the caret
// and the text selection, the plain paste into it and how its text reads as a number.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zavo {

inline constexpr int kEditorMaxChars = 16;
inline constexpr int kCaretBlinkPeriod = 16; // blink counter 0..15, caret drawn below half
inline constexpr int kCaretShownBelow = 8;

class CellEditor {
  public:
    bool running = false;
    int column = -2; // edited item: (c, -1) X header, (-1, r) Y header, else a cell
    int row = -2;
    std::string text;
    int caret = 0;
    int anchor = 0; // the other end of the text selection; equal to caret when nothing is selected
    int blink = 0;
    // x of every caret position 0..size in client pixels, filled by the widget when it lays the text
    // out (the core cannot measure fonts); empty until then.
    std::vector<int> boundaries;
    // Where the text stands (its left edge, top and height in client pixels), from the same layout.
    int textLeft = 0;
    int textTop = 0;
    int textHeight = 0;

    // Starts editing with `initial` (cut to 16 characters): caret at the end, nothing selected.
    void Start(int c, int r, std::string_view initial);
    void Stop() { running = false; }

    // Space, ',', '-', '.', '0'-'9' replace the selection and go in at the caret while the text is
    // shorter than 16 characters. False for any other character (it is not text here).
    bool Type(char ch);
    void Backspace();
    void Delete();
    // Caret moves; with extend the selection grows from where it was anchored.
    void MoveCaretTo(int index, bool extend);
    void Left(bool extend) { MoveCaretTo(caret - 1, extend); }
    void Right(bool extend) { MoveCaretTo(caret + 1, extend); }
    void Home(bool extend) { MoveCaretTo(0, extend); }
    void End(bool extend) { MoveCaretTo(static_cast<int>(text.size()), extend); }
    void SelectAll();
    // Plain paste: cut at the first tab or line feed, ',' as '.', only digits, '-', '.' and spaces kept;
    // replaces the selection, shortened so the text stays within 16 characters.
    void Paste(std::string_view clipboard);

    bool HasSelection() const { return caret != anchor; }
    int SelectionStart() const { return caret < anchor ? caret : anchor; }
    int SelectionEnd() const { return caret < anchor ? anchor : caret; }
    std::string SelectedText() const;

    // The text as a number: the first ',' as '.', spaces and tabs removed, then read like "%lf".
    static std::optional<double> ReadNumber(std::string_view text);

    static bool IsEditorChar(char ch);
    // The caret position nearest to client x (boundaries lie between character centres); the end of
    // the text when the widget has not laid it out.
    int BoundaryAt(int x) const;

  private:
    void DeleteSelection();
    void Insert(std::string_view s);
};

// Reads the longest prefix of `s` that is a decimal number (an optional sign, digits, a point,
// digits, an exponent), independent of the process locale. Nothing readable, or a value beyond the
// range of double: no number.
std::optional<double> ReadDecimal(std::string_view s);

} // namespace zavo

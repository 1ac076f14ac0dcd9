#pragma once
// The parameter controls of the main window outside the parameter page: the "No Reading" box (the
// unit's read lock), the "Programming after change" box and the "Setting of Lambda & AFR bar graph"
// group with its eight decimal editors. They are found on the form by their names (the form creates
// the boxes and the group) and bound to the image and to the commit machinery.
#include <QObject>
#include <array>

#include "params/bar_graph_editors.h"
#include "params/gui/value_editors.h"

class QCheckBox;
class QGroupBox;

namespace zavo {

class ParamBuffers;
class ParamEditing;

class OutsideParamControls : public QObject {
    Q_OBJECT
  public:
    // Places of the bar-graph editors inside their group box.
    static constexpr int kLambdaColumnLeft = 10;
    static constexpr int kAfrColumnLeft = 150;
    static constexpr int kEditWidth = 50;
    static constexpr int kRowTops[4] = {28, 59, 93, 123}; // four pixels above each row's label

    // Binds the controls on `formClient` (made there when the form has none of that name) and adds
    // them to `editing` as one group of controls.
    OutsideParamControls(QWidget* formClient, ParamEditing& editing);

    // Image -> controls: "No Reading" and the eight editors.
    void Refresh(const ParamBuffers& buffers);
    // Controls -> image.
    void ReadBack(ParamImage& image);
    // Red while checked, the form's own colour otherwise (the monitor decode and the end of printing).
    void ColourCheckBoxes();

    QCheckBox* checkBoxProgHned() const { return progHned_; }
    QCheckBox* checkBoxZakazCteni() const { return zakazCteni_; }
    const DecimalEditor& barEditor(int i) const { return editors_[static_cast<std::size_t>(i)]; }

    // Object names of the editors: EditLambdaBar0..3 and EditAFRBar0..3.
    static QString EditorName(int i);

  private:
    QWidget* formClient_;
    ParamEditing& editing_;
    QCheckBox* progHned_ = nullptr;
    QCheckBox* zakazCteni_ = nullptr;
    QGroupBox* group_ = nullptr;
    std::array<DecimalEditor, kBarGraphEditorCount> editors_{};
};

} // namespace zavo

/*
 * Binds the main window's read-lock box, its programming-after-change box and the eight bar-graph
 * editors to the parameter editing flow. The constructor finds each box and the group on the form
 * by object name, and makes one at a fixed place only when the form lacks it. It then builds the
 * editors inside the group and registers ReadBack and Refresh with ParamEditing as one control
 * group. Refresh copies the image into the controls, ReadBack copies the controls into an image,
 * and a click on either box goes to ParamEditing::Clicked. ColourCheckBoxes is separate from that
 * flow and only paints the boxes.
 */
#include "params/gui/outside_param_controls.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QWidget>

#include "monitor/monitor_display.h"
#include "params/param_buffers.h"
#include "params/param_editing.h"

namespace zavo {

namespace {

// These places are used only when the form has no control of that name; a control the form already
// has keeps its own geometry.
constexpr QRect kProgHnedPlace{551, 506, 230, 17};
constexpr QRect kZakazCteniPlace{551, 528, 230, 17};
constexpr QRect kGroupPlace{784, 439, 300, 155};

// findChild matches both the name and the type T and searches all descendants, so a control with
// that name but another type is not found and a new T is made. The new control is parented to
// `parent`, so Qt deletes it with the form.
template <typename T>
T* FindOrMake(QWidget* parent, const char* name, const QRect& place, const char* caption) {
    if (auto* found = parent->findChild<T*>(QLatin1String(name))) return found;
    auto* made = new T(QString::fromUtf8(caption), parent);
    made->setObjectName(QLatin1String(name));
    made->setGeometry(place);
    return made;
}

// Passes the object's address as the EditControl that ParamEditing::Clicked receives.
EditControl ControlOf(const QObject* object) {
    return reinterpret_cast<EditControl>(object);
}

} // namespace

// Indexes 0..3 give the lambda names and 4..7 the AFR names, with i % 4 as the suffix; for
// example, i = 5 yields EditAFRBar1.
QString OutsideParamControls::EditorName(int i) {
    return (i < 4 ? QStringLiteral("EditLambdaBar%1") : QStringLiteral("EditAFRBar%1")).arg(i % 4);
}

// The object is parented to the form client, so Qt deletes it with the form. editing_ is only a
// reference, so the ParamEditing must outlive this object.
OutsideParamControls::OutsideParamControls(QWidget* formClient, ParamEditing& editing)
    : QObject(formClient), formClient_(formClient), editing_(editing) {
    progHned_ =
        FindOrMake<QCheckBox>(formClient, "CheckBoxProgHned", kProgHnedPlace, "Programming after change");
    zakazCteni_ = FindOrMake<QCheckBox>(formClient, "CheckBoxZakazCteni", kZakazCteniPlace, "No Reading");
    group_ = FindOrMake<QGroupBox>(formClient, "GroupBoxLambdaBar", kGroupPlace,
                                   "Setting of Lambda && AFR bar graph");

    // Spec i feeds editor i: i < 4 goes to the lambda column and i >= 4 to the AFR column, on the
    // row at kRowTops[i % 4]. For example, i = 6 sits in the AFR column on the third row.
    const auto specs = BarGraphEditorSpecs();
    for (int i = 0; i < kBarGraphEditorCount; ++i) {
        const BarGraphEditorSpec& setup = specs[static_cast<std::size_t>(i)];
        editors_[static_cast<std::size_t>(i)] =
            PlaceDecimalEditor(group_, editing, i < 4 ? kLambdaColumnLeft : kAfrColumnLeft, kRowTops[i % 4],
                               setup.minimum, setup.maximum, setup.divisor, kEditWidth, EditorName(i));
    }
    // Tab order down the left column, then down the right one.
    for (int i = 1; i < kBarGraphEditorCount; ++i)
        QWidget::setTabOrder(editors_[static_cast<std::size_t>(i - 1)].edit,
                             editors_[static_cast<std::size_t>(i)].edit);

    // The two boxes commit at once when the user clicks them; "Programming after change" is no
    // field of the image, it switches the programming of later commits.
    connect(progHned_, &QCheckBox::clicked, this, [this](bool checked) {
        // The programming switch is set before Clicked, so any commit that this click starts
        // already sees the new setting.
        editing_.SetProgrammingAfterChange(checked);
        editing_.Clicked(ControlOf(progHned_));
    });
    connect(zakazCteni_, &QCheckBox::clicked, this, [this] { editing_.Clicked(ControlOf(zakazCteni_)); });
    // No click has happened yet, so ParamEditing takes the box's starting state: the form's own
    // state, or unticked when the box was just made.
    editing_.SetProgrammingAfterChange(progHned_->isChecked());

    // The callbacks capture this, so they are valid only while this object lives.
    editing_.AddControls({[this](ParamImage& image) { ReadBack(image); },
                          [this](const ParamBuffers& buffers) { Refresh(buffers); }});
}

void OutsideParamControls::Refresh(const ParamBuffers& buffers) {
    // Everything Refresh sets below happens under this guard, including the read-lock box and all
    // eight editors.
    ParamEditing::ProgrammaticUpdate guard(editing_);
    // Any nonzero stored NoReading counts as locked. setChecked is skipped when the state already
    // matches, so no toggled signal is raised for nothing.
    const bool locked = FieldValue(buffers.image, FieldId::NoReading) != 0;
    if (zakazCteni_->isChecked() != locked) zakazCteni_->setChecked(locked);
    const auto specs = BarGraphEditorSpecs();
    for (int i = 0; i < kBarGraphEditorCount; ++i) {
        const BarGraphEditorSpec& setup = specs[static_cast<std::size_t>(i)];
        // Each editor receives the stored value of the field and index that its spec names.
        editors_[static_cast<std::size_t>(i)].Show(editing_,
                                                   FieldValue(buffers.image, setup.field, setup.index));
    }
}

void OutsideParamControls::ReadBack(ParamImage& image) {
    // The lock is written back as exactly 0 or 1, whatever nonzero value was read.
    SetFieldValue(image, FieldId::NoReading, 0, zakazCteni_->isChecked() ? 1 : 0);
    const auto specs = BarGraphEditorSpecs();
    // ReadBarGraphValue stores each editor's position into the field of spec i. The spec order
    // must therefore stay the order in which the constructor built the editors.
    for (int i = 0; i < kBarGraphEditorCount; ++i)
        ReadBarGraphValue(image, specs[static_cast<std::size_t>(i)],
                          editors_[static_cast<std::size_t>(i)].Position());
}

// A box is touched only when its checked state differs from its autoFillBackground flag, so
// repeated calls change nothing once the colours match.
void OutsideParamControls::ColourCheckBoxes() {
    for (QCheckBox* box : {progHned_, zakazCteni_}) {
        const bool red = box->isChecked();
        if (box->autoFillBackground() == red) continue;
        if (red) {
            // The colour goes into the palette's Window role, which Qt paints only when
            // autoFillBackground is on; the call below switches it on.
            const Colour colour = CheckBoxBackground(true);
            QPalette palette = box->palette();
            palette.setColor(QPalette::Window, QColor(colour.Red(), colour.Green(), colour.Blue()));
            box->setPalette(palette);
        }
        // Unticked, the box shows the form's own colour behind it: the button face.
        box->setAutoFillBackground(red);
    }
}

} // namespace zavo

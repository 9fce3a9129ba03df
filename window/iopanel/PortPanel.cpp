#include "window/iopanel/PortPanel.h"

#include <QComboBox>
#include <QGroupBox>
#include <QSignalBlocker>

#include "core/device/Commands.h"
#include "core/device/Fields.h"
#include "core/link/DeviceLink.h"
#include "window/iopanel/LampChoice.h"
#include "window/iopanel/PanelDrawing.h"
#include "window/iopanel/PanelFont.h"
#include "window/iopanel/PanelGeometry.h"
#include "window/look/Colours.h"
#include "window/look/Fonts.h"
#include "window/widgets/Controls.h"
#include "window/widgets/ImageView.h"

namespace rivo {
namespace {

inline constexpr int kMonitorModeItem = 0;
inline constexpr int kManualModeItem = 1;

// The panel's exchanges go on whatever the unit answered.
void Send(DeviceLink& link, const Command& command) { static_cast<void>(link.Transact(command)); }

}  // namespace

PortPanel::PortPanel(QWidget* page, DeviceLink& link) : QFrame(page), link_(link) {
  Place(this, 334, 4, 257, 296);
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
  setLineWidth(3);
  view_ = Place(new ImageView(this), 3, 3, 251, 290);

  modeGroup_ = Place(new QGroupBox(QStringLiteral("I/Oポートパネル"), page), 8, 260, 321, 37);
  modeBox_ = MakeList(modeGroup_, {QStringLiteral("モニタモード"), QStringLiteral("マニュアルモード")}, 160, 10,
                      153, 21);
  modeBox_->setCurrentIndex(kMonitorModeItem);
  modeBox_->setEnabled(false);
  FillGroupBox(modeGroup_, kSettingsPageColour);

  // The face is drawn with the lamp pictures. Loading throws when one is
  // missing, and the window is never shown.
  lamps_ = LoadLampSet();
  DrawFace();

  // `activated` comes only from the operator's choice, never from code that
  // sets the selection.
  connect(modeBox_, &QComboBox::activated, this, &PortPanel::ApplyMode);
  connect(view_, &ImageView::MouseMoved, this, &PortPanel::ShowLampUnderMouse);
  connect(view_, &ImageView::MousePressed, this, &PortPanel::FlipInputUnderMouse);
  connect(view_, &ImageView::MouseLeft, this, &PortPanel::ClearHoveredLamp);
}

bool PortPanel::ManualMode() const { return modeBox_->isEnabled() && modeBox_->currentIndex() == kManualModeItem; }

void PortPanel::SelectMonitorModeQuietly() {
  const QSignalBlocker quiet(modeBox_);
  modeBox_->setCurrentIndex(kMonitorModeItem);
}

void PortPanel::FreeLamps() {
  for (QImage& picture : lamps_.picture) picture = QImage();
}

void PortPanel::DrawFace() {
  DrawPanelFace(view_->Canvas(), WithInstalledFamily(PanelFont()), lamps_);
  portImage_ = PortImage{};
  view_->update();
}

// Each tick draws the eighteen lamp pictures and nothing else.
void PortPanel::ShowSignals(const PortSignals& portSignals, bool upperFlag, bool lowerFlag) {
  portImage_.inputs = portSignals.inputs;
  portImage_.outputs = portSignals.outputs;
  DrawSignalLamps(view_->Canvas(), portImage_, upperFlag, lowerFlag, lamps_);
  view_->update();
}

void PortPanel::ShowInputLamp(int row, bool hovered) {
  QImage& surface = view_->Canvas();
  DrawLamp(surface, InputLampPlace(row, surface.width()),
           lamps_[InputLamp(portImage_.inputs[static_cast<std::size_t>(row)], hovered)]);
  view_->update();
}

void PortPanel::ShowLampUnderMouse(int x, int y) {
  if (!ManualMode()) return;
  const int row = InputLampAt(x, y, view_->Canvas().width());
  if (row >= 0) {
    portImage_.hovered = row;
    ShowInputLamp(row, true);
    return;
  }
  ClearHoveredLamp();
}

// The ring marks the lamp under the mouse in manual mode only: it goes when
// the mouse leaves the picture, when manual mode ends and on disconnecting.
void PortPanel::ClearHoveredLamp() {
  if (portImage_.hovered < 0) return;
  ShowInputLamp(portImage_.hovered, false);
  portImage_.hovered = -1;
}

void PortPanel::FlipInputUnderMouse(Qt::MouseButton button, int x, int y) {
  ShowLampUnderMouse(x, y);
  if (button != Qt::LeftButton || !ManualMode() || portImage_.hovered < 0) return;
  const int k = portImage_.hovered;
  bool& input = portImage_.inputs[static_cast<std::size_t>(k)];
  input = !input;
  Send(link_, cmd::DriveInputs(OneInputPattern(k, input)));
  ShowInputLamp(k, true);
}

void PortPanel::ApplyMode() {
  if (!link_.IsOpen()) return;
  if (modeBox_->currentIndex() == kManualModeItem) {
    Send(link_, cmd::DriveInputs(AllInputsPattern(portImage_.inputs)));
    Send(link_, cmd::EnterHostControl());
  } else {
    ClearHoveredLamp();
    Send(link_, cmd::LeaveHostControl());
  }
}

}  // namespace rivo

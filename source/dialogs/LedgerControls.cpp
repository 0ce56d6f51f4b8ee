/*
 * Reuses a window's controls between draws. Each FindOrMake method derives a child name from a
 * number, often with a type, and shows the child of that name if there is one; otherwise
 * MakeControl creates and adds it. ShowFrameOnly hides all children beforehand, so after a redraw
 * just the controls asked for again are visible. Numbers kept by control address let a caller turn
 * a text box or button back into its position.
 */
#include "dialogs/LedgerControls.h"

#include "core/Log.h"
#include "graphics/Graphics.h"
#include "graphics/SpriteType.h"
#include "graphics/TextureSprite.h"
#include "gui/FixedWindow.h"
#include "gui/GuiButton.h"
#include "gui/GuiKind.h"
#include "gui/GuiManager.h"
#include "gui/GuiType.h"
#include "gui/Icon.h"
#include "gui/InstantTextBox.h"
#include "gui/OverlappingElementsBox.h"
#include "rules/DirectorySettings.h"

namespace
{
template<class TControl>
TControl* FindLedgerControl(const CFixedWindow& window, const std::string& name)
{
	auto* control = dynamic_cast<TControl*>(window.FindChild(name));
	// Children hidden by ShowFrameOnly come back here, so callers need not show a reused control
	// themselves.
	if (control != nullptr)
		control->Show();
	return control;
}
}

bool CLedgerControls::IsPlainName(const std::string& name)
{
	// Folder and file must each be a single path part, so the joined path cannot lead out of the
	// graphics folder. Any ".." is refused, even inside a name such as "a..b".
	return !name.empty() && name.find("..") == std::string::npos && name.find_first_of("/\\:") == std::string::npos;
}

void CLedgerControls::ShowFrameOnly(CFixedWindow& window)
{
	for (CGuiObject* child : window.GetChildrenInOrder())
		child->Hide();
	window.ShowFrame();
}

std::string CLedgerControls::TwoDigits(int number)
{
	// Only the last two digits count: 7 gives "07" and 123 gives "23". Within one window, numbers
	// 100 apart would share a control.
	return std::string{static_cast<char>('0' + number / 10 % 10), static_cast<char>('0' + number % 10)};
}

CGuiObject* CLedgerControls::MakeControl(CFixedWindow& window, int kind, const std::string& type, const std::string& name)
{
	CGuiManager& gui = *window.GetManager();
	CGuiType* guiType = gui.FindType(type);
	// The control is sized against the window that will hold it. An unknown type and a failed
	// creation both end in the log entry and null, which the callers' casts pass on.
	CGuiObject* control = guiType != nullptr ? guiType->CreateControl(static_cast<EGuiKind>(kind), nullptr, window.GetSize()) : nullptr;
	if (control == nullptr)
	{
		CLog("ledger", __LINE__, LOG_ERROR) << "The ledger finds no control type " << type << " for " << name << std::endl;
		return nullptr;
	}
	gui.Register(control);
	window.AddChild(name, control);
	control->Show();
	return control;
}

CInstantTextBox* CLedgerControls::FindOrMakeTextBox(int number, CFixedWindow& window, const std::string& type)
{
	// The type is not part of this name, so a number keeps the text box type it was first made
	// with in that window.
	const std::string name = "t" + TwoDigits(number);
	if (auto* box = FindLedgerControl<CInstantTextBox>(window, name))
		return box;
	auto* box = dynamic_cast<CInstantTextBox*>(MakeControl(window, GUI_KIND_INSTANT_TEXTBOX, type.empty() ? DEFAULT_TEXTBOX : type, name));
	if (box != nullptr)
		m_Numbers[box] = {number, 0};
	return box;
}

CIcon* CLedgerControls::FindOrMakeIcon(int number, CFixedWindow& window, const std::string& type)
{
	// Here the type is part of the name, so one number can have an icon of each type side by side.
	const std::string name = type + "i" + TwoDigits(number);
	if (auto* icon = FindLedgerControl<CIcon>(window, name))
		return icon;
	return dynamic_cast<CIcon*>(MakeControl(window, GUI_KIND_ICON, type, name));
}

CGuiControl* CLedgerControls::FindOrMakePictureButton(const SPicture& picture, int number, CFixedWindow& window)
{
	const std::string name = "i" + TwoDigits(number);
	// A button found again keeps its picture; the one passed in is used only at creation.
	if (auto* button = FindLedgerControl<CGuiControl>(window, name))
		return button;
	auto* button = dynamic_cast<CGuiControl*>(MakeControl(window, GUI_KIND_BUTTON, picture.buttonType, name));
	CGraphics& graphics = window.GetManager()->GetGraphics();
	auto* sprite = dynamic_cast<CSpriteType*>(graphics.GetSpriteType(picture.spriteType));
	// With an unknown sprite type or a refused name the button is returned as its GUI type made
	// it, without the texture.
	if (button == nullptr || sprite == nullptr || !IsPlainName(picture.folder) || !IsPlainName(picture.file))
		return button;
	const std::string path = CDirectorySettings::GetCurrent().GetFilePath(CONTENT_GFX, "/" + picture.folder + "/" + picture.file);
	// Packs the screen size into 32 bits, width low and height high: 1920 by 1080 gives 1080 *
	// 65536 + 1920 = 70780800.
	const auto screen = static_cast<uint32_t>(graphics.GetScreenWidth() & 0xFFFF) | static_cast<uint32_t>(graphics.GetScreenHeight()) << 16;
	button->SetSpriteObject(new CTextureSprite(screen, path, *sprite, graphics));
	button->Show();
	return button;
}

COverlappingElementsBox* CLedgerControls::FindOrMakeElementsBox(int number, CFixedWindow& window, const std::string& type)
{
	const std::string name = "o" + TwoDigits(number);
	if (auto* box = FindLedgerControl<COverlappingElementsBox>(window, name))
		return box;
	return dynamic_cast<COverlappingElementsBox*>(MakeControl(window, GUI_KIND_OVERLAPPING_BOX, type, name));
}

CGuiButton* CLedgerControls::FindOrMakeButton(int number, int second, const std::string& type, int frame, CFixedWindow& window, CGuiCallback* listener)
{
	// The full number is used, so buttons stay distinct beyond 99.
	const std::string name = (type.empty() ? std::string("b") : type) + std::to_string(number);
	if (auto* button = FindLedgerControl<CGuiButton>(window, name))
		return button;
	auto* button = dynamic_cast<CGuiButton*>(MakeControl(window, GUI_KIND_BUTTON, type.empty() ? DEFAULT_BUTTON : type, name));
	if (button == nullptr)
		return nullptr;
	// Connected only when the button is made, so redrawing does not attach the listener again. The
	// second number and the frame are likewise those of the first call.
	if (listener != nullptr)
		button->Connect(listener);
	m_Numbers[button] = {number, second};
	if (!type.empty())
		button->SetFrame(frame);
	return button;
}

int CLedgerControls::GetNumber(const CGuiObject* control) const
{
	const auto found = m_Numbers.find(control);
	// An unrecorded control, such as an icon, gives 0, which is also a valid number; the caller
	// has to know what it asks about.
	return found != m_Numbers.end() ? found->second.number : 0;
}

int CLedgerControls::GetSecond(const CGuiObject* control) const
{
	const auto found = m_Numbers.find(control);
	return found != m_Numbers.end() ? found->second.second : 0;
}

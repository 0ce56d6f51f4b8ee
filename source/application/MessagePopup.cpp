/*
 * Shows one message as a popup with localised lines, shields and either one or two buttons. The
 * constructor does all the work in a fixed order: connect the settings handler, fill the texts,
 * stack the lines and size the window to them, choose the buttons, set the shields and place the
 * result on the screen. The popup keeps its own copy of the message, which the go-to action and
 * the settings action receive later. If the window type does not exist, the rest is skipped.
 */
#include "application/MessagePopup.h"

#include "country/CountryTag.h"
#include "gamestate/MessageType.h"
#include "gamestate/MessageValue.h"
#include "gui/FixedWindow.h"
#include "gui/GuiControl.h"
#include "gui/GuiKind.h"
#include "gui/GuiManager.h"
#include "gui/GuiPoint.h"
#include "gui/PositionType.h"
#include "gui/TextBox.h"
#include "gui/WindowBackground.h"
#include "maprender/MaskedShieldObject.h"
#include "rules/Localise.h"
#include "script/TextObject.h"

#include <string>

namespace
{
// The two tables share an index, 0 for the header and 1 to 6 for the lines: a type named FOO takes
// the text "FOO_HEADER" for "Header" and "FOO_1" for "Line1".
const char* const POPUP_LINE_NAMES[] = {"Header", "Line1", "Line2", "Line3", "Line4", "Line5", "Line6"};
const char* const POPUP_LINE_SUFFIXES[] = {"_HEADER", "_1", "_2", "_3", "_4", "_5", "_6"};

CFixedWindow* MakePopupWindow(CGuiManager& gui)
{
	if (gui.FindType(CMessagePopup::WINDOW_TYPE) == nullptr)
		return nullptr;
	CFixedWindow* window = gui.CreateWindow(CMessagePopup::WINDOW_TYPE);
	if (window != nullptr)
		window->Show();
	return window;
}

SPoint PopupPosition(const CGuiManager& gui, const char* name)
{
	const auto* type = dynamic_cast<const CPositionType*>(gui.FindType(name));
	// A name that is missing or not a position type gives a default point.
	return type != nullptr ? type->GetPosition() : SPoint();
}

bool IsRealCountry(const CCountryTag& tag)
{
	return tag.GetIndex() != 0 && tag.GetText() != "XXX";
}
}

CMessagePopup::CMessagePopup(CGuiManager& gui, const CMessageValue& message, CMessageAction action, int cascade, SettingsAction onSettings)
	: CPopup(MakePopupWindow(gui), message.GetType()->GetCategory())
	, m_Message(message.Clone())
	, m_Action(std::move(action))
	, m_Close(SGuiHandlers{.onActivate = [this] { Close(); }})
	, m_GoTo(SGuiHandlers{.onActivate = [this] { OnGoTo(); }})
	, m_Settings(SGuiHandlers{.onRightClick = [this, onSettings = std::move(onSettings)](CGuiObject*) {
		// Reads the type from the popup's own copy, since the constructor's message may be gone by
		// the time of the click.
		if (onSettings)
			onSettings(*m_Message->GetType());
	}})
{
	CFixedWindow* window = GetWindow();
	if (window == nullptr)
		return;
	if (auto* background = dynamic_cast<CGuiControl*>(window->GetBackground()))
		background->Connect(&m_Settings);
	// A right click on any button opens the settings too, just as one on the background does.
	for (const char* name : {"AgreeButton", "DeclineButton", "CenterOK"})
		Bind(name, m_Settings);
	// The texts come before the layout, which leaves out empty lines, and the layout before the
	// placing, which needs the final window size.
	SetTexts();
	LayOut(gui);
	SetButtons();
	SetShields();
	window->SetPosition(PlaceOnScreen(window->GetPosition(), window->GetSize(), gui.GetScreenSize(), cascade));
}

CMessagePopup::~CMessagePopup()
{
	// Which handlers a button got depends on the message and the action, so all three are taken
	// off each button rather than tracking them. This has to happen before the handlers, being
	// members, are destroyed.
	for (const char* name : {"AgreeButton", "DeclineButton", "CenterOK"})
	{
		if (CGuiControl* button = FindControl(name))
		{
			button->Disconnect(&m_Close);
			button->Disconnect(&m_GoTo);
			button->Disconnect(&m_Settings);
		}
	}
	if (auto* background = GetWindow() != nullptr ? dynamic_cast<CGuiControl*>(GetWindow()->GetBackground()) : nullptr)
		background->Disconnect(&m_Settings);
}

CGuiControl* CMessagePopup::FindControl(const char* name) const
{
	return GetWindow() != nullptr ? dynamic_cast<CGuiControl*>(GetWindow()->FindButton(name)) : nullptr;
}

void CMessagePopup::Bind(const char* name, CGuiEventHandler& handler)
{
	if (CGuiControl* button = FindControl(name))
		button->Connect(&handler);
}

std::string CMessagePopup::GetLineText(int line) const
{
	// The index is not checked; it must be one of the table's, 0 for the header.
	const auto* box = GetWindow() != nullptr ? dynamic_cast<CTextBox*>(GetWindow()->Find(GUI_KIND_TEXTBOX, POPUP_LINE_NAMES[line])) : nullptr;
	return box != nullptr ? box->GetText() : std::string();
}

void CMessagePopup::SetTexts()
{
	const std::string& typeName = m_Message->GetType()->GetName();
	for (int line = 0; line <= LINE_COUNT; ++line)
	{
		CTextObject text(typeName + POPUP_LINE_SUFFIXES[line]);
		// The message's values must be in the text object before it is localised below.
		m_Message->AddParameterVariables(text);
		if (auto* box = dynamic_cast<CTextBox*>(GetWindow()->Find(GUI_KIND_TEXTBOX, POPUP_LINE_NAMES[line])))
			box->SetText(LocaliseText(text));
	}
}

void CMessagePopup::LayOut(const CGuiManager& gui)
{
	CFixedWindow* window = GetWindow();
	const SPoint lineGap = PopupPosition(gui, "popup_textline_dist");
	const SPoint secondGap = PopupPosition(gui, "popup_textline_dist_two");
	const SPoint bottom = PopupPosition(gui, "popup_bottom_button_pos");
	auto* header = dynamic_cast<CTextBox*>(window->Find(GUI_KIND_TEXTBOX, POPUP_LINE_NAMES[0]));
	// From here on y is the bottom edge of the last thing placed.
	int y = header != nullptr ? header->GetPosition().y + UnpackPoint(header->GetSize()).y : 0;
	for (int line = 1; line <= LINE_COUNT; ++line)
	{
		auto* box = dynamic_cast<CTextBox*>(window->Find(GUI_KIND_TEXTBOX, POPUP_LINE_NAMES[line]));
		// An empty line takes neither height nor gap, so the lines after it close up.
		if (box == nullptr || box->GetText().empty())
			continue;
		y += line == 2 ? secondGap.y : lineGap.y;
		box->SetPosition(SPoint{box->GetPosition().x, y});
		y += UnpackPoint(box->GetSize()).y;
	}
	auto* background = dynamic_cast<CWindowBackground*>(window->GetBackground());
	// The x of the line gap serves here as a height, the space between the last line and the
	// buttons. With y at 117, lineGap.x 10 and bottom.y 40 the height is 167, and the buttons go
	// to 127, 10 below the text.
	const int height = lineGap.x + bottom.y + y;
	if (background != nullptr)
		background->SetSize(SPoint{background->GetSize().x, height});
	window->SetSize(SPoint{window->GetSize().x, height});
	for (const char* name : {"CenterOK", "AgreeButton", "DeclineButton"})
	{
		if (CGuiControl* button = FindControl(name))
			button->SetPosition(SPoint{button->GetPosition().x, height - bottom.y});
	}
}

void CMessagePopup::SetButtons()
{
	const std::string& typeName = m_Message->GetType()->GetName();
	const auto caption = [this](const char* name, const std::string& key) {
		if (CGuiControl* button = FindControl(name))
			button->SetText(LocaliseKey(key), button->GetFont());
	};
	const auto hide = [this](const char* name) {
		if (CGuiControl* button = FindControl(name))
			button->HideAndHold();
	};
	// A message without an option has only the centre button, which closes the popup; otherwise
	// that button is hidden and the other two are used.
	if (!m_Message->GetType()->HasOption())
	{
		hide("AgreeButton");
		hide("DeclineButton");
		caption("CenterOK", typeName + "_BTN1");
		Bind("CenterOK", m_Close);
		return;
	}
	hide("CenterOK");
	caption("AgreeButton", typeName + "_BTN2");
	caption("DeclineButton", typeName + "_BTN3");
	Bind("AgreeButton", m_Close);
	// The decline button carries the go-to action when there is one. OnGoTo is bound only in that
	// case, so it can call m_Action without checking it.
	Bind("DeclineButton", m_Action ? m_GoTo : m_Close);
}

void CMessagePopup::OnGoTo()
{
	// An action that returns true leaves the popup open.
	if (!m_Action(*m_Message))
		Close();
}

std::pair<CCountryTag, CCountryTag> CMessagePopup::ChooseShields(const CCountryTag& first, const CCountryTag& second)
{
	const bool firstReal = IsRealCountry(first);
	const bool secondReal = IsRealCountry(second);
	if (firstReal && secondReal)
		return {first, second};
	// A single real country fills both shields, so neither stays blank.
	if (firstReal)
		return {first, first};
	if (secondReal)
		return {second, second};
	return {CCountryTag(), CCountryTag()};
}

void CMessagePopup::SetShields()
{
	const auto [left, right] = ChooseShields(m_Message->GetFirstCountry(), m_Message->GetSecondCountry());
	// Index 0 on the left means that neither country is real, and the shields are left as they
	// are.
	if (left.GetIndex() == 0)
		return;
	CMaskedShieldObject::ShowFlagOn(GetWindow()->FindChild("LeftShield"), left.GetIndex());
	CMaskedShieldObject::ShowFlagOn(GetWindow()->FindChild("RightShield"), right.GetIndex());
}

SPoint CMessagePopup::PlaceOnScreen(SPoint defined, SPoint size, SPoint screen, int cascade)
{
	// Popup 0 keeps the defined place and each further one moves a step right and down. The axes
	// are tested apart, so running over one edge leaves the other offset alone. DROP is added
	// after the tests and takes no part in them.
	SPoint at{defined.x + CASCADE_STEP * cascade, defined.y + CASCADE_STEP * cascade};
	if (at.x + size.x > screen.x)
		at.x = screen.x - SCREEN_MARGIN;
	if (at.y + size.y > screen.y)
		at.y = screen.y - SCREEN_MARGIN;
	return SPoint{at.x, at.y + DROP};
}

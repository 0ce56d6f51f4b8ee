/*
 * Reads a window's description and builds a hidden GUI window from it. Build places the window,
 * then adds the title, the items and the buttons in that order; they share m_Cursor as the next
 * free line and m_Width and m_Height as the content size, from which the window is finally sized.
 * Clicks return through three callbacks: continue sets a flag that the page polls, minimise hides
 * the window, and close also clears the selection and opens the resign dialog.
 */
#include "frontend/TutorialWindow.h"

#include "application/InGameIdler.h"
#include "gamestate/GameState.h"
#include "gamestate/IdlerServices.h"
#include "graphics/Graphics.h"
#include "gui/FixedWindow.h"
#include "gui/GuiButtonType.h"
#include "gui/GuiControl.h"
#include "gui/GuiKind.h"
#include "gui/GuiManager.h"
#include "gui/GuiOrientation.h"
#include "gui/GuiPoint.h"
#include "gui/GuiType.h"
#include "gui/InstantTextBox.h"
#include "gui/WindowType.h"
#include "rules/Localise.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"

#include <algorithm>

namespace
{
constexpr const char* TUTORIAL_TITLE_BANNER_TYPE = "TutorialTitleBanner";
constexpr const char* TUTORIAL_TITLE_TEXT_TYPE = "title_text";
constexpr const char* TUTORIAL_TEXT_ITEM_TYPE = "TutorialPageTextBoxItem";
constexpr const char* TUTORIAL_PICTURE_ITEM_TYPE = "TutorialPagePictureItem";
// What the options add below the items, and what the title line adds below its own text.
constexpr int TUTORIAL_OPTIONS_HEIGHT = 20;
constexpr int TUTORIAL_TITLE_GAP = 10;

// Gives null when the type is unknown or makes no control, and callers then leave that element
// out. The control is registered here, before AddControl makes it a child of the window.
CGuiObject* MakeTutorialControl(CGuiManager& gui, const std::string& typeName, EGuiKind kind, SPoint area)
{
	CGuiType* type = gui.FindType(typeName);
	CGuiObject* control = type != nullptr ? type->CreateControl(kind, nullptr, area) : nullptr;
	if (control != nullptr)
		gui.Register(control);
	return control;
}

// Anything but a text box counts as zero in size, so it takes no room in the layout.
SPoint TutorialTextSize(const CGuiObject* control)
{
	const auto* box = dynamic_cast<const CInstantTextBox*>(control);
	return box != nullptr ? UnpackPoint(box->GetSize()) : SPoint();
}

SPoint TutorialSpriteSize(const CGuiObject* control)
{
	const auto* sprite = dynamic_cast<const CGuiControl*>(control);
	return sprite != nullptr ? UnpackPoint(sprite->GetSpriteSize()) : SPoint();
}

// A button's width by its type's size, or by its picture where the type gives none.
int TutorialButtonWidth(const CGuiControl& button)
{
	const auto* type = dynamic_cast<const CGuiButtonType*>(button.GetType());
	const int defined = type != nullptr ? type->GetDefinition().size.x : 0;
	return defined > 0 ? defined : TutorialSpriteSize(&button).x;
}

SPoint TutorialScreenSize(const CGuiManager& gui)
{
	return SPoint{gui.GetGraphics().GetScreenWidth(), gui.GetGraphics().GetScreenHeight()};
}
}

// The callbacks hold this object's address, so it has to stay where it was made.
CTutorialWindow::CTutorialWindow()
	: m_CloseCallback(this, &CTutorialWindow::OnClose)
	, m_ContinueCallback(this, &CTutorialWindow::OnContinue)
	, m_MinimiseCallback(this, &CTutorialWindow::OnMinimise)
{
}

CTutorialWindow::~CTutorialWindow()
{
	if (m_Window == nullptr)
		return;
	// The callbacks are members and end with this object, so they are taken off the buttons first.
	// A button has at most one of them; all three are removed without working out which.
	for (const auto& [button, index] : m_Buttons)
	{
		button->Disconnect(&m_CloseCallback);
		button->Disconnect(&m_ContinueCallback);
		button->Disconnect(&m_MinimiseCallback);
	}
	m_Window->Hide();
	m_Window->Release();
}

void CTutorialWindow::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_WINDOW: reader.ReadString(m_Type); break;
	case KEYWORD_TITLE: reader.ReadString(m_Title); break;
	// Texts and pictures share one list, which keeps them in file order for stacking.
	case KEYWORD_TEXT:
	case KEYWORD_SPRITE:
	{
		CTutorialItem item;
		item.picture = keyword == KEYWORD_SPRITE;
		reader.ReadString(item.key);
		m_Items.push_back(item);
		break;
	}
	case KEYWORD_OPTION:
		m_Options.emplace_back();
		reader.ReadObject(m_Options.back());
		break;
	case KEYWORD_POSITION: reader.ReadPoint(m_Position.x, m_Position.y); break;
	case KEYWORD_ORIENTATION:
	{
		std::string name;
		reader.ReadString(name);
		m_Orientation = ParseOrientation(name);
		// The flag is needed because m_Orientation starts at 0 and cannot itself show that none
		// was given.
		m_OrientationGiven = true;
		break;
	}
	case KEYWORD_HIDE_ON_PARENT_HIDE: reader.ReadBool(m_HideOnParentHide); break;
	default: CPersistent::ReadMember(reader, keyword); break;
	}
}

void CTutorialWindow::Build(const std::string& defaultType)
{
	// Settled before the early return, so GetType answers even for a window that gets no GUI
	// window.
	if (m_Type.empty())
		m_Type = defaultType;
	CGuiManager* gui = GetGuiManager();
	// A window already built is kept, so a second call changes nothing in the layout.
	if ((m_Options.empty() && m_Items.empty()) || gui == nullptr || m_Window != nullptr)
		return;
	m_Window = gui->CreateWindow(m_Type);
	if (m_Window == nullptr)
		return;
	PlaceWindow();
	m_Width = 0;
	m_Height = 0;
	m_Cursor = MARGIN;
	if (!m_Title.empty())
		AddTitle();
	for (std::size_t i = 0; i < m_Items.size(); ++i)
	{
		if (m_Items[i].picture)
			AddPictureItem(m_Items[i], static_cast<int>(i));
		else
			AddTextItem(m_Items[i], static_cast<int>(i));
	}
	for (std::size_t i = 0; i < m_Options.size(); ++i)
		AddButton(m_Options[i], static_cast<int>(i));
	if (!m_Options.empty())
		m_Height += TUTORIAL_OPTIONS_HEIGHT;
	// Take a title of 200 by 30, one text of 300 by 50 and a narrow button. The title leaves the
	// cursor at 20 + 30 + 20 = 70 and the height at 80; the text moves them to 120 and 130 and
	// widens the content to 300; the options bring the height to 150. With the border the window
	// is 340 by 190.
	m_Window->SetSize(SPoint{m_Width + BORDER, m_Height + BORDER});
	m_Window->Hide();
}

// An orientation that differs from the type's discards the type's position and counts from that
// anchor of the screen. Otherwise the position is a shift: a window at 100, 50 with 10, -20 given
// goes to 110, 30.
void CTutorialWindow::PlaceWindow()
{
	if (m_OrientationGiven && m_Orientation != m_Window->GetWindowType().GetOrientation())
	{
		const SPoint anchor = OrientationOffset(m_Orientation, TutorialScreenSize(*m_Window->GetManager()));
		m_Window->SetPosition(SPoint{anchor.x + m_Position.x, anchor.y + m_Position.y});
		return;
	}
	const SPoint at = m_Window->GetPosition();
	m_Window->SetPosition(SPoint{at.x + m_Position.x, at.y + m_Position.y});
}

// The offset counts from the margin and the current cursor, so the element must be placed before
// Advance moves the cursor past it.
void CTutorialWindow::AddControl(const std::string& name, CGuiObject* control, SPoint offset)
{
	m_Window->AddChild(name, control);
	const SPoint at{MARGIN + offset.x, m_Cursor + offset.y};
	if (auto* box = dynamic_cast<CInstantTextBox*>(control))
		box->SetTextPosition(at);
	else if (auto* placed = dynamic_cast<CGuiControl*>(control))
		placed->SetPosition(at);
}

void CTutorialWindow::Advance(int width, int height)
{
	m_Cursor += height;
	m_Height += height;
	m_Width = std::max(m_Width, width);
}

void CTutorialWindow::AddTitle()
{
	CGuiManager& gui = *m_Window->GetManager();
	const SPoint area = m_Window->GetSize();
	// The banner keeps its type's position and takes no room: neither the cursor nor the size
	// changes for it.
	if (CGuiObject* banner = MakeTutorialControl(gui, TUTORIAL_TITLE_BANNER_TYPE, GUI_KIND_ICON, area))
		m_Window->AddChild("title_banner", banner);
	CGuiObject* title = MakeTutorialControl(gui, TUTORIAL_TITLE_TEXT_TYPE, GUI_KIND_INSTANT_TEXTBOX, area);
	if (title == nullptr)
		return;
	// The reference cast requires a text box; a control of another class would throw
	// std::bad_cast.
	dynamic_cast<CInstantTextBox&>(*title).SetText(LocaliseKey(m_Title));
	AddControl("title", title, SPoint());
	const SPoint size = TutorialTextSize(title);
	m_Cursor += size.y + MARGIN;
	// Width and height are assigned here, not added to, so the title has to come before the items
	// or their share would be lost.
	m_Width = size.x;
	m_Height = m_Cursor + TUTORIAL_TITLE_GAP;
}

void CTutorialWindow::AddTextItem(const CTutorialItem& item, int index)
{
	CGuiObject* text = MakeTutorialControl(*m_Window->GetManager(), TUTORIAL_TEXT_ITEM_TYPE, GUI_KIND_INSTANT_TEXTBOX, m_Window->GetSize());
	if (text == nullptr)
		return;
	// The text is set before the size is read, since that size decides where the next element
	// goes.
	dynamic_cast<CInstantTextBox&>(*text).SetText(LocaliseKey(item.key), true);
	// The name uses the index in m_Items, so an element that could not be made leaves a gap and
	// the others keep their numbers.
	AddControl("item_" + std::to_string(index), text, SPoint());
	const SPoint size = TutorialTextSize(text);
	Advance(size.x, size.y);
}

void CTutorialWindow::AddPictureItem(const CTutorialItem& item, int index)
{
	CGuiObject* picture = MakeTutorialControl(*m_Window->GetManager(), TUTORIAL_PICTURE_ITEM_TYPE, GUI_KIND_ICON, m_Window->GetSize());
	auto* icon = dynamic_cast<CGuiControl*>(picture);
	if (icon == nullptr)
		return;
	// The sprite has to be set before its size is measured below.
	icon->SetSpriteByName(item.key);
	AddControl("item_" + std::to_string(index), picture, SPoint());
	const SPoint size = TutorialSpriteSize(picture);
	Advance(size.x, size.y);
}

// Buttons do not move the cursor: they share the line below the last item, and their offsets keep
// them apart. Build adds one fixed height for all of them together.
void CTutorialWindow::AddButton(const CTutorialOption& option, int index)
{
	auto* button = dynamic_cast<CGuiControl*>(
		MakeTutorialControl(*m_Window->GetManager(), option.GetButtonType(), GUI_KIND_BUTTON, m_Window->GetSize()));
	if (button == nullptr)
		return;
	button->SetText(LocaliseKey(option.GetText()), nullptr);
	if (option.GetAction() == "close")
		button->Connect(&m_CloseCallback);
	else if (option.GetAction() == "continue")
	{
		button->Connect(&m_ContinueCallback);
		// The flag starts true, so a window without such a button never waits; with one it stays
		// false until the click.
		m_Continue = false;
		m_HasContinueButton = true;
	}
	else if (option.GetAction() == "minimize")
		button->Connect(&m_MinimiseCallback);
	// Read before AddControl overwrites it. With a type position of 5, 0, an option position of
	// 100, 10 and the cursor at 120, the button lands at 125, 130.
	const SPoint typePosition = button->GetPosition();
	AddControl("button_" + std::to_string(index), button,
		SPoint{typePosition.x + option.GetPosition().x, typePosition.y + option.GetPosition().y});
	// The option's index is stored because a button that could not be made is missing here, so
	// places in this list and in m_Options may differ.
	m_Buttons.emplace_back(button, index);
	m_Width = std::max(m_Width, option.GetPosition().x + TutorialButtonWidth(*button));
}

void CTutorialWindow::Hide()
{
	if (m_Window != nullptr && m_Window->IsVisible())
		m_Window->Hide();
}

void CTutorialWindow::Show()
{
	// A window already visible keeps its place in the stacking order; BringToFront is the call
	// that raises it.
	if (m_Window == nullptr || m_Window->IsVisible())
		return;
	m_Window->Show();
	m_Window->BringToFront();
}

bool CTutorialWindow::IsShown() const
{
	return m_Window != nullptr && m_Window->IsVisible();
}

void CTutorialWindow::BringToFront()
{
	if (IsShown())
		m_Window->BringToFront();
}

// Nothing is hidden here: CTutorialPage::CheckComplete reads the flag, and the page's conditions
// must still hold.
void CTutorialWindow::OnContinue()
{
	m_Continue = true;
}

void CTutorialWindow::OnMinimise()
{
	if (m_Minimised)
		return;
	// Hide is virtual, so on a page the extra windows that hide with it go too.
	Hide();
	m_Minimised = true;
}

void CTutorialWindow::OnClose()
{
	OnMinimise();
	CIdlerServices* idler = CGameState::GetInstance()->GetIdler();
	// Without an idler, closing amounts to minimising; an idler other than the in-game one has its
	// selection cleared but shows no dialog.
	if (idler == nullptr)
		return;
	idler->ClearSelection();
	if (auto* game = dynamic_cast<CInGameIdler*>(idler))
		game->ShowResignDialog();
}

std::string CTutorialWindow::GetOptionTooltip(int index) const
{
	// The -1 that FindOptionButton gives for other elements may be passed straight in and yields
	// an empty text.
	if (index < 0 || index >= static_cast<int>(m_Options.size()))
		return std::string();
	return LocaliseKey(m_Options[static_cast<std::size_t>(index)].GetTooltip());
}

int CTutorialWindow::FindOptionButton(const CGuiObject& element) const
{
	// Buttons are matched by address, so the element must be the very control that AddButton made.
	const auto found = std::find_if(m_Buttons.begin(), m_Buttons.end(), [&element](const auto& button) { return button.first == &element; });
	return found != m_Buttons.end() ? found->second : -1;
}

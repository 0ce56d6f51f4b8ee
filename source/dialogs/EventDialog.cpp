/*
 * Puts an event's texts and options into a window and passes clicks back to the event. The
 * constructor hands the event and the window to the base class, fills the texts, adds the buttons
 * and only then shows the window. Buttons start disabled, and Update switches them by the event's
 * own state. m_Buttons and m_Handlers run in parallel: entry i of one belongs to entry i of the
 * other.
 */
#include "dialogs/EventDialog.h"

#include "application/Idler.h"
#include "effects/EventWindow.h"
#include "gui/DeclaredControls.h"
#include "gui/FixedWindow.h"
#include "gui/GuiControl.h"
#include "gui/GuiKind.h"
#include "gui/GuiManager.h"
#include "gui/GuiType.h"
#include "gui/PositionType.h"
#include "gui/WindowType.h"

namespace
{
const char* const EVENT_WINDOW = "EventWindow";
const char* const EVENT_EXTENSIONS[] = {"extension_1", "extension_2", "extension_3"};

CFixedWindow* MakeEventWindow(CGuiManager& gui)
{
	return gui.FindType(EVENT_WINDOW) != nullptr ? gui.CreateWindow(EVENT_WINDOW) : nullptr;
}

// A position in the window's own type goes before one of the same name known to the manager; with
// neither, a default SPoint is used.
SPoint EventPosition(const CFixedWindow& window, const char* name)
{
	const auto* own = dynamic_cast<const CPositionType*>(window.GetWindowType().FindChildType(name));
	const auto* type = own != nullptr ? own : dynamic_cast<const CPositionType*>(window.GetManager()->FindType(name));
	return type != nullptr ? type->GetPosition() : SPoint();
}
}

CEventDialog::CEventDialog(std::unique_ptr<CEventWindow> event, const CIdler& state, CGuiManager& gui)
	: CEventPopup(std::move(event), state, MakeEventWindow(gui))
{
	CFixedWindow* window = GetWindow();
	if (window == nullptr)
		return;
	const CEventWindow& shown = GetEventWindow();
	SetElementText(FindElement(*window, "Title"), shown.GetTitle());
	SetElementText(FindElement(*window, "Description"), shown.GetDescription());
	SetElementText(FindElement(*window, "Date"), shown.GetDateText());
	SetElementText(FindElement(*window, "Location"), shown.GetLocation());
	AddOptionButtons(gui);
	window->Show();
}

CEventDialog::~CEventDialog()
{
	// The handlers die with this dialog, so each is taken off its button first; a button left
	// connected would keep a dangling pointer.
	for (std::size_t i = 0; i < m_Buttons.size(); ++i)
		m_Buttons[i]->Disconnect(m_Handlers[i].get());
}

void CEventDialog::AddOptionButtons(CGuiManager& gui)
{
	CFixedWindow& window = *GetWindow();
	CGuiType* type = gui.FindType("EventOptionButton");
	SPoint position = EventPosition(window, "event_option_start");
	const SPoint step = EventPosition(window, "event_option_offset");
	const std::vector<CEventWindow::SButton>& buttons = GetEventWindow().GetButtons();
	for (std::size_t index = 0; index < buttons.size() && type != nullptr; ++index)
	{
		auto* button = dynamic_cast<CGuiControl*>(type->CreateControl(GUI_KIND_BUTTON, nullptr, window.GetSize()));
		if (button == nullptr)
			break;
		gui.Register(button);
		window.AddChild(buttons[index].element, button);
		button->SetPosition(position);
		button->SetText(buttons[index].text, button->GetFont());
		button->SetScope(buttons[index].name);
		// Captured by value, so each button reports its own option and not the loop's last index.
		const int clicked = static_cast<int>(index);
		m_Handlers.push_back(std::make_unique<CGuiEventHandler>(
			SGuiHandlers{.onActivate = [this, clicked] { GetEventWindow().OnOptionClicked(clicked); }}));
		button->Connect(m_Handlers.back().get());
		button->Disable();
		m_Buttons.push_back(button);
		position.x += step.x;
		position.y += step.y;
	}
	FitToButtons(step.y);
}

void CEventDialog::FitToButtons(int step)
{
	CFixedWindow& window = *GetWindow();
	const int count = static_cast<int>(m_Buttons.size());
	if (count > 2)
	{
		const SPoint size = window.GetSize();
		// Two buttons fit the window as its type defines it; with four and a step of 40 the height
		// grows by 80.
		window.SetSize(SPoint{size.x, size.y + (count - 2) * step});
	}
	for (int extension = 0; extension < 3; ++extension)
	{
		CGuiObject* element = FindElement(window, EVENT_EXTENSIONS[extension]);
		// extension_1 needs at least two buttons, extension_2 three and extension_3 four, so three
		// buttons hide only the last.
		if (element != nullptr && count < extension + 2)
			element->Hide();
	}
}

void CEventDialog::Update()
{
	CEventPopup::Update();
	const bool enabled = GetEventWindow().AreButtonsEnabled();
	for (CGuiControl* button : m_Buttons)
	{
		if (enabled)
			button->Enable();
		else
			button->Disable();
	}
}

/*
 * Fills a list box with setting rows filtered by category and connects the page's buttons. The
 * rows are made once, on the first Show, and stay in m_Rows; the list only borrows them, so it is
 * emptied before they are hidden for good or destroyed. Each Show rebuilds the list from those
 * rows and reads every listed type again. Toggles have already reached the types by the time
 * OnClose writes them to file.
 */
#include "application/MessageSettingsPage.h"

#include "application/MessageSettingRow.h"
#include "core/VirtualFileSystem.h"
#include "gamestate/MessageHandler.h"
#include "gamestate/MessageType.h"
#include "gui/FixedWindow.h"
#include "gui/GuiButton.h"
#include "gui/GuiControl.h"
#include "gui/GuiKind.h"
#include "gui/ListBox.h"
#include "gui/Scrollbar.h"
#include "rules/Localise.h"

namespace
{
// The category buttons in the order they are asked; trade has none and shows only among all.
const struct
{
	const char* button;
	int category;
} SETTINGS_CATEGORY_BUTTONS[] = {
	{"diplomacy", 1}, {"events", 3}, {"government", 5}, {"combat", 0}, {"military", 4}, {"other", 6}};
}

CMessageSettingsPage::CMessageSettingsPage(CGuiManager& gui, CFixedWindow* page, std::function<void()> onClose,
	std::function<void(const std::string&, const std::string&)> onInfo, OpenTypeAction onOpenType)
	: m_Gui(gui)
	, m_Page(page)
	, m_OnClose(std::move(onClose))
	, m_OnInfo(std::move(onInfo))
	, m_OnOpenType(std::move(onOpenType))
	, m_MessageClick(SGuiHandlers{.onClick = [this](CGuiObject* button) { OnMessageButton(button); }})
{
	if (m_Page == nullptr)
		return;
	// A button the page lacks is skipped. The handlers stay in m_Handlers, since the controls are
	// given plain pointers to them.
	const auto bind = [this](const char* name, SGuiHandlers handlers) {
		if (auto* control = dynamic_cast<CGuiControl*>(m_Page->FindButton(name)))
		{
			m_Handlers.push_back(std::make_unique<CGuiEventHandler>(std::move(handlers)));
			control->Connect(m_Handlers.back().get());
		}
	};
	bind("close", SGuiHandlers{.onActivate = [this] { OnClose(); }});
	bind("reset", SGuiHandlers{.onActivate = [this] { OnReset(); }});
	for (const auto& button : SETTINGS_CATEGORY_BUTTONS)
		bind(button.button, SGuiHandlers{.onClick = [this](CGuiObject* clicked) { OnCategoryButton(clicked); }});
}

// The list must let go of the rows before m_Rows destroys them.
CMessageSettingsPage::~CMessageSettingsPage()
{
	if (CListBox* list = GetList())
		list->RemoveAllItems();
}

CListBox* CMessageSettingsPage::GetList() const
{
	return m_Page != nullptr ? dynamic_cast<CListBox*>(m_Page->Find(GUI_KIND_LISTBOX, "settings")) : nullptr;
}

int CMessageSettingsPage::GetShownCount() const
{
	const CListBox* list = GetList();
	return list != nullptr ? list->GetItemCount() : 0;
}

void CMessageSettingsPage::Show(int category)
{
	if (m_Rows.empty())
	{
		for (CMessageType* type : CMessageHandler::GetInstance()->GetTypes())
		{
			m_Rows.push_back(std::make_unique<CMessageSettingRow>(m_Gui, *type));
			if (CGuiButton* button = m_Rows.back()->GetMessageButton())
				button->Connect(&m_MessageClick);
		}
	}
	// GetList gives null without a page, so past this check m_Page can be used.
	CListBox* list = GetList();
	if (list == nullptr)
		return;
	const CScrollbar* bar = list->GetScrollbar();
	// The place is read before the list is emptied: the bar's value for the same category, 0 for
	// another one, and -1 when there was no bar, which leaves the new bar untouched below.
	float position = 0.0f;
	if (bar == nullptr)
		position = -1.0f;
	else if (category == m_Category)
		position = bar->GetValue();
	// The rows of the category shown before are no longer drawn where the list placed them.
	for (const auto& row : m_Rows)
		row->Hide();
	list->RemoveAllItems();
	m_Category = category;
	for (const auto& row : m_Rows)
	{
		if (category != ALL_CATEGORIES && row->GetType().GetCategory() != category)
			continue;
		row->Update();
		list->AddItem(row.get(), false);
	}
	// The list is laid out with its new rows first, and only then is the scrollbar moved.
	list->Refresh();
	if (CScrollbar* shown = list->GetScrollbar(); shown != nullptr && position > -1.0f)
		shown->SetValue(position, true, true);
	m_Page->Show();
}

void CMessageSettingsPage::OnCategoryButton(const CGuiObject* button)
{
	// A button that matches no entry of the table shows all categories.
	int category = ALL_CATEGORIES;
	for (const auto& candidate : SETTINGS_CATEGORY_BUTTONS)
	{
		if (m_Page->FindButton(candidate.button) == button)
		{
			category = candidate.category;
			break;
		}
	}
	Show(category);
}

void CMessageSettingsPage::OnMessageButton(const CGuiObject* button)
{
	for (const auto& row : m_Rows)
	{
		CGuiButton* message = row->GetMessageButton();
		if (message != nullptr && message == button && m_OnOpenType)
			m_OnOpenType(row->GetType(), message->GetScreenPosition());
	}
}

// A hidden page needs nothing, as Show reads the types again when it opens.
void CMessageSettingsPage::Refresh()
{
	if (m_Page != nullptr && m_Page->IsVisible())
		Show(m_Category);
}

void CMessageSettingsPage::OnClose()
{
	// Taking the rows off the list is not relied on to hide them, so each is hidden first.
	for (const auto& row : m_Rows)
		row->Hide();
	if (CListBox* list = GetList())
		list->RemoveAllItems();
	CMessageHandler::GetInstance()->WriteCustomTypes();
	if (m_OnClose)
		m_OnClose();
}

void CMessageSettingsPage::OnReset()
{
	// Only the file goes; the types in memory and the rows keep their present settings.
	if (CVirtualFileSystem::FileExists(CMessageHandler::CUSTOM_FILE))
		CVirtualFileSystem::Delete(CMessageHandler::CUSTOM_FILE);
	if (m_OnInfo)
		m_OnInfo(Localise("RESTART_REQ"), Localise("RESTART_REQ_DESC"));
}

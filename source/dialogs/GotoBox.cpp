/*
 * Turns typed text or a clicked row into a province id and hands it to the owner's callback.
 * Update first carries out a row click noted since the last frame, then rebuilds the list if the
 * text differs from m_LastText. The go button and Return call GoTo at once. Both RebuildList and
 * GoTo read the text as a number first and as the start of a name second. Rows are removed through
 * ClearRows, which keeps the list box and m_Rows in step.
 */
#include "dialogs/GotoBox.h"

#include <utility>

#include "core/StringUtils.h"
#include "dialogs/GotoProvinceEntry.h"
#include "dialogs/ViewContext.h"
#include "gamestate/GameState.h"
#include "gui/EditBox.h"
#include "gui/FixedWindow.h"
#include "gui/GuiControl.h"
#include "gui/GuiKind.h"
#include "gui/GuiManager.h"
#include "gui/ListBox.h"
#include "gui/TextEditor.h"
#include "map/Province.h"

CGotoBox::CGotoBox(CViewContext& context, std::function<void(int provinceId)> goTo)
	: m_Context(context)
	, m_GoTo(std::move(goTo))
	, m_GoListener(this, &CGotoBox::OnGo)
	, m_CancelListener(this, &CGotoBox::Close)
	, m_ReturnListener(this, nullptr, nullptr, nullptr, &CGotoBox::OnGo)
{
	m_Window = context.GetGui().CreateWindow("goto_box", context.GetGuiParent());
	if (m_Window == nullptr)
		return;
	m_Edit = dynamic_cast<CEditBox*>(m_Window->FindChild("goto_edit"));
	m_List = dynamic_cast<CListBox*>(m_Window->Find(GUI_KIND_LISTBOX, "provinces"));
	if (m_Edit != nullptr)
		m_Edit->GetEditor().Connect(&m_ReturnListener);
	m_GoButton = dynamic_cast<CGuiControl*>(m_Window->FindChild("goto"));
	if (m_GoButton != nullptr)
		m_GoButton->Connect(&m_GoListener);
	if (auto* cancel = dynamic_cast<CGuiControl*>(m_Window->FindChild("cancel")))
		cancel->Connect(&m_CancelListener);
	m_Window->Hide();
	EnableGo(false);
}

CGotoBox::~CGotoBox()
{
	if (m_Window == nullptr)
		return;
	// The rows go first, while the list box that holds them still exists. m_ReturnListener is a
	// member, so the editor must let go of it too.
	ClearRows();
	if (m_Edit != nullptr)
		m_Edit->GetEditor().Disconnect(&m_ReturnListener);
	m_Window->Hide();
	m_Window->Release();
}

std::string CGotoBox::KeyForm(const std::string& text)
{
	std::string key = text;
	StringFoldAccents(key);
	StringToLower(key);
	return key;
}

int CGotoBox::ReadProvinceId(const std::string& text)
{
	const int id = StringToInt(text);
	const int size = static_cast<int>(CGameState::GetInstance()->GetProvinces().size());
	// Id 0 means no province, and the size is an exclusive limit: with 100 entries, 99 is accepted
	// while 100 gives 0.
	return id > 0 && id < size ? id : 0;
}

std::vector<int> CGotoBox::FindProvinces(const std::string& text)
{
	// An empty key would match each name, as every string begins with it, so RebuildList and GoTo
	// rule that out before calling.
	const std::string key = KeyForm(text);
	std::vector<int> ids;
	const auto& provinces = CGameState::GetInstance()->GetProvinces();
	for (std::size_t id = 1; id < provinces.size(); ++id)
	{
		if (provinces[id] != nullptr && KeyForm(provinces[id]->GetName()).compare(0, key.size(), key) == 0)
			ids.push_back(static_cast<int>(id));
	}
	return ids;
}

void CGotoBox::Open()
{
	if (m_Window == nullptr)
		return;
	m_Context.PlaceUnderIcons(*m_Window);
	m_Window->BringToFront();
	m_Window->Show();
	if (m_Edit != nullptr)
		m_Edit->RequestFocus();
	EnableGo(!GetText().empty());
}

void CGotoBox::Close()
{
	if (m_Window != nullptr)
		m_Window->Hide();
}

bool CGotoBox::IsVisible() const
{
	return m_Window != nullptr && m_Window->IsVisible();
}

void CGotoBox::Update()
{
	if (m_Picked > 0)
		GoToPicked();
	const std::string text = GetText();
	if (text == m_LastText)
		return;
	m_LastText = text;
	RebuildList();
}

void CGotoBox::RebuildList()
{
	ClearRows();
	// Starts off, and goes on again only for a number in range or a single matching name.
	EnableGo(false);
	const std::string text = GetText();
	if (KeyForm(text).empty())
		return;
	if (m_Chosen > 0)
	{
		AddRow(m_Chosen);
		return;
	}
	if (const int id = ReadProvinceId(text))
	{
		AddRow(id);
		EnableGo(true);
		return;
	}
	for (const int id : FindProvinces(text))
		AddRow(id);
	EnableGo(m_Rows.size() == 1);
}

void CGotoBox::GoTo()
{
	// A chosen row wins over the text, since provinces may share a name or its beginning. For a
	// typed name the lowest matching id is taken, also on Return while several rows are offered.
	int target = m_Chosen;
	const std::string text = GetText();
	if (target <= 0)
		target = ReadProvinceId(text);
	if (target <= 0 && !KeyForm(text).empty())
	{
		const std::vector<int> found = FindProvinces(text);
		target = found.empty() ? 0 : found.front();
	}
	if (target > 0 && m_GoTo)
		m_GoTo(target);
	SetText(std::string());
	// Matches the emptied text, so the next Update sees no change and won't rebuild; the rows are
	// therefore cleared here.
	m_LastText.clear();
	Close();
	ClearRows();
}

void CGotoBox::OnRowPicked(const CGotoProvinceEntry& row)
{
	// The row goes with the list, so the move waits for the next frame, outside the row's own click.
	m_Picked = row.GetProvinceId();
}

void CGotoBox::GoToPicked()
{
	// Taken and reset in one step, so one click moves the map once.
	const int id = std::exchange(m_Picked, 0);
	if (const CProvince* province = CGameState::GetInstance()->FindProvince(id))
		SetText(province->GetName());
	m_Chosen = id;
	GoTo();
	m_Chosen = -1;
}

void CGotoBox::SetText(const std::string& text)
{
	if (m_Edit == nullptr)
		return;
	m_Edit->GetEditor().SetText(text);
	m_Edit->RefreshText();
}

std::string CGotoBox::GetText() const
{
	return m_Edit != nullptr ? m_Edit->GetEditor().GetText() : std::string();
}

std::vector<int> CGotoBox::GetOfferedProvinces() const
{
	std::vector<int> ids;
	for (const CGotoProvinceEntry* row : m_Rows)
		ids.push_back(row->GetProvinceId());
	return ids;
}

bool CGotoBox::IsGoEnabled() const
{
	return m_GoButton != nullptr && !m_GoButton->IsDisabled();
}

void CGotoBox::AddRow(int provinceId)
{
	auto* row = new CGotoProvinceEntry(m_Context, *this, provinceId);
	m_Rows.push_back(row);
	if (m_List != nullptr)
		m_List->AddItem(row, true);
	row->Show();
}

void CGotoBox::ClearRows()
{
	// The list box disposes of the rows it holds; only without one do they have to be deleted
	// here.
	if (m_List != nullptr)
		m_List->DeleteAllItems();
	else
		for (CGotoProvinceEntry* row : m_Rows)
			delete row;
	m_Rows.clear();
}

void CGotoBox::EnableGo(bool enabled)
{
	if (m_GoButton == nullptr)
		return;
	if (enabled)
		m_GoButton->Enable();
	else
		m_GoButton->Disable();
}

/*
 * Stacks rows downwards and shows only the run of whole rows that the scrollbar value selects.
 * m_Rows and m_Choice hold the same handles in the same order, so an insertion or removal has to
 * change both. Refresh then turns the scroll value into shown, hidden and placed rows. The
 * scrollbar reports back through OnChanged, which runs Refresh again. Rows and background hang
 * under m_Root, which carries the position and the hit area.
 */
#include "gui/ListBox.h"

#include <algorithm>

#include "core/Clock.h"
#include "core/InputEvent.h"
#include "graphics/Graphics.h"
#include "gui/ControlSprite.h"
#include "gui/FixedWindow.h"
#include "gui/GuiAssets.h"
#include "gui/GuiManager.h"
#include "gui/GuiOrientation.h"
#include "gui/GuiPoint.h"
#include "gui/Scrollbar.h"
#include "gui/WindowHandle.h"
#include "gui/WindowRoot.h"

CListBox::CListBox(CGraphics& graphics, CGuiManager& manager, const SListBoxDefinition& definition, const SScrollbarDefinition* scrollbar,
	const CGuiType* type)
	: CGuiObject(type, &manager)
	, m_Graphics(graphics)
	, m_Root(std::make_unique<CWindowRoot>(PackPoint(manager.GetScreenSize())))
	, m_Position(definition.position)
	, m_Size(definition.size)
	, m_Offset(definition.offset)
	, m_RowInset(definition.borderSize.x)
	, m_Orientation(definition.orientation)
{
	m_Root->SetHitSize(m_Size);
	m_Root->AttachLast(&graphics.GetInterfaceRoot());
	if (!definition.background.empty())
	{
		m_Background = std::make_unique<CControlSprite>(graphics, CreateGuiSprite(graphics, definition.background, m_Root.get(), GetTypeName()), m_Root.get());
		if (m_Background->Get() != nullptr)
			m_Background->Get()->SetSize(PackPoint(m_Size));
		m_Background->SetPosition(SPoint());
		m_Background->SetState(1);
	}
	if (scrollbar != nullptr)
	{
		// The list never deletes the scrollbar: it is registered with the manager, the destructor
		// only disconnects from it, and OnScrollbarDeleted clears the pointer when it goes first.
		m_Scrollbar = new CScrollbar(graphics, manager, *scrollbar);
		manager.Register(m_Scrollbar);
		m_Scrollbar->SetSize(SPoint{-1, m_Size.y});
		m_Scrollbar->SetPosition(SPoint{m_Size.x + m_Offset.x, m_Offset.y});
		m_Scrollbar->Connect(this);
		m_Scrollbar->Hide();
		m_Scrollbar->SetRenderParent(m_Root.get());
		m_Scrollbar->SetValueFixed(0, true, true);
		m_Scrollbar->SetRange(SScrollRange::Make(0, 0, 1000));
	}
	if (!definition.allwaysTransparent)
		manager.GetRegistry().Register(this, m_Root.get());
	SetPosition(m_Position);
}

CListBox::~CListBox()
{
	if (m_Scrollbar != nullptr)
		m_Scrollbar->Disconnect(this);
	GetManager()->GetRegistry().Unregister(this);
	DeleteOwnedHandles();
}

void CListBox::DeleteOwnedHandles()
{
	m_Choice.Clear();
	// A row that goes may call back into the list: it holds no rows by then.
	std::vector<CWindowHandle*> rows;
	rows.swap(m_Rows);
	for (CWindowHandle* row : rows)
		delete row;
}

void CListBox::InsertRow(std::vector<CWindowHandle*>::iterator where, CWindowHandle* row)
{
	if (row->GetWindow() != nullptr)
		row->GetWindow()->SetLayer(m_Layer + 0.1f);
	// Taken before the insert, which invalidates the iterator. With rows A and B, a new row at
	// index 0 is put before m_Rows[1], now A; at the end there is no follower and null is passed.
	const auto index = where - m_Rows.begin();
	m_Rows.insert(where, row);
	m_Choice.InsertBefore(row, index + 1 < static_cast<long>(m_Rows.size()) ? m_Rows[index + 1] : nullptr);
}

void CListBox::UpdateScrollRange()
{
	if (m_Scrollbar == nullptr)
		return;
	// The range counts thousandths of a row: 10 rows with 4 visible give 0 to 6000, so the view
	// can start at row 6 at the latest. With fewer rows than fit it is 0 to 0.
	const int last = std::max(GetItemCount() - m_VisibleRows, 0);
	m_Scrollbar->SetRange(SScrollRange::Make(0, last * 1000, 1000));
}

void CListBox::AddItem(CWindowHandle* row, bool refresh)
{
	// Partial rows do not count: an area 100 high with rows of 30 shows 3. Without height the
	// count is one more than the present rows, as this one is not inserted yet.
	const int height = row->GetSize().y;
	// A row without height lets every row show.
	m_VisibleRows = height > 0 ? static_cast<int>(static_cast<float>(m_Size.y) / static_cast<float>(height)) : GetItemCount() + 1;
	InsertRow(m_Rows.end(), row);
	// The range must be set before Refresh, which decides from it whether the scrollbar shows.
	UpdateScrollRange();
	if (refresh)
		Refresh();
}

void CListBox::AddItemFirst(CWindowHandle* row, bool refresh)
{
	InsertRow(m_Rows.begin(), row);
	if (refresh)
		Refresh();
}

void CListBox::InsertItemBefore(CWindowHandle* row, const CWindowHandle* reference, bool refresh)
{
	InsertRow(std::find(m_Rows.begin(), m_Rows.end(), reference), row);
	if (refresh)
		Refresh();
}

void CListBox::InsertItemAfter(CWindowHandle* row, const CWindowHandle* reference, bool refresh)
{
	auto where = std::find(m_Rows.begin(), m_Rows.end(), reference);
	InsertRow(where == m_Rows.end() ? where : where + 1, row);
	UpdateScrollRange();
	if (refresh)
		Refresh();
}

void CListBox::AddItems(const std::vector<CWindowHandle*>& rows)
{
	for (CWindowHandle* row : rows)
		AddItem(row, false);
	Refresh();
}

void CListBox::RemoveItem(CWindowHandle* row, bool refresh)
{
	auto where = std::find(m_Rows.begin(), m_Rows.end(), row);
	if (where == m_Rows.end())
		return;
	m_Rows.erase(where);
	m_Choice.Remove(row);
	if (refresh)
		Refresh();
}

void CListBox::RemoveAllItems()
{
	// Only the pointers are dropped, so whoever needs to free the rows must still hold them.
	m_Choice.Clear();
	m_Rows.clear();
	Refresh();
}

void CListBox::DeleteAllItems()
{
	DeleteOwnedHandles();
	Refresh();
}

int CListBox::DeleteItemsFrom(const CWindowHandle* row)
{
	auto where = std::find(m_Rows.begin(), m_Rows.end(), row);
	if (where == m_Rows.end())
		return 0;
	const int first = static_cast<int>(where - m_Rows.begin());
	const int removed = GetItemCount() - first;
	// Removal by index works because the selection keeps the order of m_Rows; 7 rows cut from
	// index 4 leave 4 and answer 3.
	m_Choice.RemoveFrom(first);
	for (auto it = where; it != m_Rows.end(); ++it)
		delete *it;
	m_Rows.erase(where, m_Rows.end());
	UpdateScrollRange();
	Refresh();
	return removed;
}

SPoint CListBox::GetContentSize() const
{
	if (m_Rows.empty())
		return SPoint();
	int height = 0;
	for (const CWindowHandle* row : m_Rows)
		height += row->GetSize().y;
	return SPoint{m_Rows.front()->GetSize().x, height};
}

bool CListBox::HasScrollbarPage() const
{
	return m_Scrollbar != nullptr && m_Scrollbar->GetMaxValue() >= 1.0f;
}

void CListBox::Refresh()
{
	if (m_Rows.empty())
	{
		if (m_Scrollbar != nullptr)
			m_Scrollbar->Hide();
		return;
	}
	if (m_Scrollbar != nullptr)
	{
		m_Scrollbar->SetRenderParent(m_Root.get());
		if (HasScrollbarPage() && IsVisible())
			m_Scrollbar->Show();
		else if (!HasScrollbarPage())
			m_Scrollbar->Hide();
	}
	// The fraction is cut off, so a value of 2.7 starts at row 2; with 4 visible rows, rows 2 to 5
	// show. This comes after the scrollbar is shown or hidden, because a hidden one means starting
	// at row 0.
	const int first = m_Scrollbar != nullptr && m_Scrollbar->IsVisible() ? static_cast<int>(m_Scrollbar->GetValue()) : 0;
	const int rowHeight = m_Rows.front()->GetSize().y;
	if (IsVisible())
	{
		int placed = 0;
		for (int i = 0; i < GetItemCount(); ++i)
		{
			CWindowHandle* row = m_Rows[i];
			if (i >= first && i < first + m_VisibleRows)
			{
				// placed counts only shown rows, so the first of them lands at the inset: with
				// inset 5 and height 20 the third stands at y 45. The first row's height is used
				// for all.
				row->SetPosition(SPoint{m_RowInset, m_RowInset + placed++ * rowHeight});
				row->Show();
			}
			else
				row->Hide();
		}
	}
	for (CWindowHandle* row : m_Rows)
		row->SetRenderParent(m_Root.get());
	UpdateScrollRange();
}

void CListBox::ScrollToEnd()
{
	if (m_Scrollbar != nullptr)
		m_Scrollbar->SetValueFixed(m_Scrollbar->GetRange().max, true, true);
}

void CListBox::SetPosition(SPoint position)
{
	const SPoint screen = GetManager()->GetScreenSize();
	// Positions passed in count from the anchor, while m_Position includes it. The root is shifted
	// by half the screen: (10, 20) with a zero anchor on 800 by 600 becomes (410, 320).
	const SPoint anchor = OrientationOffset(m_Orientation, screen);
	m_Position = SPoint{position.x + anchor.x, position.y + anchor.y};
	m_Root->SetPosition(m_Position.x + screen.x / 2, m_Position.y + screen.y / 2);
}

void CListBox::SetSize(SPoint size)
{
	m_Size = size;
	m_Root->SetHitSize(m_Size);
	if (m_Background != nullptr && m_Background->Get() != nullptr)
		m_Background->Get()->SetSize(PackPoint(m_Size));
	if (m_Scrollbar != nullptr)
	{
		m_Scrollbar->SetSize(SPoint{-1, m_Size.y});
		m_Scrollbar->SetPosition(SPoint{m_Size.x + m_Offset.x, m_Offset.y});
	}
	const int height = m_Rows.empty() ? 0 : m_Rows.front()->GetSize().y;
	m_VisibleRows = height > 0 ? m_Size.y / height : GetItemCount() + 1;
	UpdateScrollRange();
}

void CListBox::SetCentredPosition(SPoint position)
{
	SPoint size = GetContentSize();
	if (m_Background != nullptr && m_Background->Get() != nullptr)
		size = UnpackPoint(m_Background->GetSize());
	// A 200 by 100 background centred on (50, 50) gets its corner at (-50, 0), before the anchor
	// is added.
	SetPosition(SPoint{position.x - size.x / 2, position.y - size.y / 2});
}

void CListBox::HandleInput(CInputEvent& event, CMouse* mouse)
{
	if (event.m_isKey != 0 || m_Scrollbar == nullptr || event.m_button != CInputEvent::BUTTON_WHEEL)
		return;
	if (m_Rows.empty() || !IsHovered())
	{
		event.SetHandled();
		return;
	}
	const float min = m_Scrollbar->GetMinValue();
	const float max = m_Scrollbar->GetMaxValue();
	if (max <= 0.0f)
		return;
	// The wheel delta is negated, so a positive one scrolls towards the first row; with step 1 and
	// value 2, a delta of 3 gives -1, clamped to a minimum of 0.
	const float value = m_Scrollbar->GetStepSize() * static_cast<float>(-mouse->GetWheelDelta()) + m_Scrollbar->GetValue();
	m_Scrollbar->SetValue(std::clamp(value, min, max), true, true);
	event.SetHandled();
}

void CListBox::OnChanged(CScrollbar* scrollbar)
{
	(void)scrollbar;
	Refresh();
}

void CListBox::OnScrollbarDeleted(CScrollbar* scrollbar)
{
	if (scrollbar == m_Scrollbar)
		m_Scrollbar = nullptr;
}

void CListBox::SetLayer(float layer)
{
	m_Layer = layer;
	for (CWindowHandle* row : m_Rows)
		if (row->GetWindow() != nullptr)
			row->GetWindow()->SetLayer(layer + 0.1f);
}

void CListBox::Release()
{
	if (m_Background != nullptr)
		m_Background->Withdraw();
	CGuiObject::Release();
	for (CWindowHandle* row : m_Rows)
		row->ReleaseWindow();
	if (m_Scrollbar != nullptr)
		m_Scrollbar->Release();
}

void CListBox::Show()
{
	// Set first, because Refresh places rows only in a visible list. The rows are then hidden so
	// that Refresh brings back just those in view.
	SetVisible(true);
	if (m_Background != nullptr)
		m_Background->Show(true);
	for (CWindowHandle* row : m_Rows)
		row->Hide();
	if (HasScrollbarPage())
		m_Scrollbar->Show();
	m_Root->Show();
	m_Root->SetChildrenShown(true);
	Refresh();
}

void CListBox::Hide()
{
	SetVisible(false);
	for (CWindowHandle* row : m_Rows)
		row->Hide();
	if (m_Background != nullptr)
		m_Background->Show(false);
	m_Root->Hide();
	m_Root->SetChildrenShown(false);
	if (m_Scrollbar != nullptr)
		m_Scrollbar->Hide();
}

void CListBox::SetRenderParent(CRenderObject* parent)
{
	m_Root->Detach();
	m_Root->AttachLast(parent);
}

void CListBox::SetScope(const std::string& scope)
{
	CGuiObject::SetScope(scope);
	for (CWindowHandle* row : m_Rows)
		row->SetScope(scope);
}

bool CListBox::HighlightByTypeName(const std::string& typeName)
{
	// A row's own window is tested before what it contains, and the first match ends the search,
	// so later rows stay untouched.
	for (CWindowHandle* row : m_Rows)
	{
		CFixedWindow* window = row->GetWindow();
		if (window == nullptr)
			continue;
		if (window->GetTypeName() == typeName)
		{
			window->SetHighlighted(true);
			return true;
		}
		if (window->HighlightByTypeName(typeName))
			return true;
	}
	return false;
}

bool CListBox::Contains(const CGuiObject* object) const
{
	return object == this || std::any_of(m_Rows.begin(), m_Rows.end(), [object](const CWindowHandle* row) { return row->Contains(object); });
}

// A vertical list of rows (window handles) in an area, scrolled by a scrollbar and the mouse wheel, with a
// background picture and the selection of its rows.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "gui/Choice.h"
#include "gui/GuiObject.h"
#include "gui/ListBoxDefinition.h"
#include "gui/ScrollbarListener.h"

class CControlSprite;
class CGraphics;
class CScrollbar;
class CWindowHandle;
class CWindowRoot;
struct SScrollbarDefinition;

// The list box owns the handles of its rows: removing a row gives it back, deleting rows deletes them.
class CListBox : public CGuiObject, private CScrollbarListener
{
public:
	// Without a scrollbar definition the list has no scrollbar and the wheel does nothing.
	CListBox(CGraphics& graphics, CGuiManager& manager, const SListBoxDefinition& definition, const SScrollbarDefinition* scrollbar,
		const CGuiType* type = nullptr);
	~CListBox() override;

	// The new row's height decides how many rows fit; the scroll range follows.
	void AddItem(CWindowHandle* row, bool refresh);
	// These three leave the scroll range until the next AddItem, InsertItemAfter, DeleteItemsFrom or Refresh.
	void AddItemFirst(CWindowHandle* row, bool refresh);
	// A reference that is not a row appends.
	void InsertItemBefore(CWindowHandle* row, const CWindowHandle* reference, bool refresh);
	void InsertItemAfter(CWindowHandle* row, const CWindowHandle* reference, bool refresh);
	void AddItems(const std::vector<CWindowHandle*>& rows);
	// The handle stays alive.
	void RemoveItem(CWindowHandle* row, bool refresh);
	void RemoveAllItems();
	void DeleteAllItems();
	// Deletes the rows from that one to the last; answers how many (0 when it is not a row).
	int DeleteItemsFrom(const CWindowHandle* row);
	int GetItemCount() const { return static_cast<int>(m_Rows.size()); }
	const std::vector<CWindowHandle*>& GetRows() const { return m_Rows; }
	CChoice& GetChoice() { return m_Choice; }
	// The first row's width and the height of every row together, wherever the list is scrolled.
	SPoint GetContentSize() const;
	// Places the visible rows from the scrollbar's value.
	void Refresh();
	// The last page of rows.
	void ScrollToEnd();
	void SetPosition(SPoint position);
	// The area the rows show in: as many rows as fit in the new height are visible, the rest scroll.
	void SetSize(SPoint size);
	SPoint GetSize() const { return m_Size; }
	// Centres the background, or the rows, on the point.
	void SetCentredPosition(SPoint position);
	CScrollbar* GetScrollbar() const { return m_Scrollbar; }
	int GetVisibleRows() const { return m_VisibleRows; }

	void HandleInput(CInputEvent& event, CMouse* mouse) override;
	void UpdateFrame(CMouse* mouse) override { (void)mouse; }
	void SetLayer(float layer) override;
	void Release() override;
	void DeleteOwnedHandles() override;
	void Show() override;
	void Hide() override;
	// The anchored top-left corner.
	SPoint GetPosition() const override { return m_Position; }
	void SetRenderParent(CRenderObject* parent) override;
	void SetScope(const std::string& scope) override;
	bool HighlightByTypeName(const std::string& typeName) override;
	bool Contains(const CGuiObject* object) const override;

private:
	void OnChanged(CScrollbar* scrollbar) override;
	void OnScrollbarDeleted(CScrollbar* scrollbar) override;
	void InsertRow(std::vector<CWindowHandle*>::iterator where, CWindowHandle* row);
	void UpdateScrollRange();
	bool HasScrollbarPage() const;

	CGraphics& m_Graphics;
	std::vector<CWindowHandle*> m_Rows;
	CChoice m_Choice;
	float m_Layer = 94.0f;
	std::unique_ptr<CWindowRoot> m_Root;
	std::unique_ptr<CControlSprite> m_Background;
	SPoint m_Position;
	SPoint m_Size;
	SPoint m_Offset;
	int m_RowInset;
	int m_Orientation;
	CScrollbar* m_Scrollbar = nullptr;
	int m_VisibleRows = 0;
};

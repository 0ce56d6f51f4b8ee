// The reorganisation window: two units of one kind in one province side by side, a row for each of their
// regiments or ships, whose buttons move them across. Closing it disbands a unit left empty.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/Mouse.h"
#include "core/TooltipInfo.h"
#include "gui/FileReloadListener.h"
#include "script/ObjectRef.h"

class CFixedWindow;
class CGuiObject;
class CListBox;
class CReorgEntry;
class CUnit;
class CViewContext;

class CReorgWindow : public CFileReloadListener
{
public:
	// Starts closed.
	explicit CReorgWindow(CViewContext& context);
	~CReorgWindow() override;
	CReorgWindow(const CReorgWindow&) = delete;
	CReorgWindow& operator=(const CReorgWindow&) = delete;

	bool OnReload() override;
	// The pair's lists are filled at the next refresh; units of two kinds open nothing.
	void Open(const CUnit& first, const CUnit& second);
	void Show();
	// The left window's top-left corner on the screen; the right one stands at "unitlist_reorgoffset" from it.
	void SetPosition(SPoint left);
	// Both windows are kept under the icons with the windows of the group as the icons grow.
	void KeepUnderIcons(const std::string& group);
	bool IsOpen() const { return m_Open; }
	// False when a unit is gone, they stand apart or differ in kind; the lists are rebuilt when a count changed.
	bool Refresh();
	// Hides the windows and disbands either unit left without sub-units.
	void Close();
	CTooltipInfo GetTooltip(const CGuiObject& element) const;

	const std::vector<std::unique_ptr<CReorgEntry>>& GetRows() const { return m_Rows; }
	const CObjectRef& GetFirstRef() const { return m_First; }

private:
	void BuildWindows();
	// The left window where it was put (where its type puts it before that), the right one beside it.
	void PlaceWindows();
	void DestroyWindows();
	int FillList(CFixedWindow* window, const CUnit& source, const CUnit& target, const std::string& rowType, bool rightSide);
	void SetTotals(CFixedWindow* window, const CUnit& unit) const;

	CViewContext& m_Context;
	CFixedWindow* m_Left = nullptr;
	CFixedWindow* m_Right = nullptr;
	CObjectRef m_First;
	int m_FirstCount = 0;
	CObjectRef m_Second;
	int m_SecondCount = 0;
	bool m_Open = false;
	bool m_Placed = false;
	SPoint m_Position;
	std::vector<std::unique_ptr<CReorgEntry>> m_Rows;
};

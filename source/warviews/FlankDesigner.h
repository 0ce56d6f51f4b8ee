// The window in which the player arranges one army for battle: which regiments stand in the left flank, the
// centre, the right flank and the reserves, who leads each flank and which combat command it follows, with each
// flank's morale, frontage and strength by type. It changes nothing itself: every change is posted as an order.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/FixedPoint.h"
#include "core/TooltipInfo.h"
#include "gui/FileReloadListener.h"
#include "gui/GuiMemberCallback.h"
#include "script/ObjectRef.h"

class CArmy;
class CFixedWindow;
class CFlankDesignerEntry;
class CGuiObject;
class CListBox;
class CModifier;
class CScriptScope;
class CSubUnit;
class CSubUnitDetailWindow;
class CSubUnitTypeCounts;
class CUnitPanels;
class CViewContext;
class CWindowHandle;

class CFlankDesigner : public CFileReloadListener
{
public:
	static constexpr int NUM_COLUMNS = 3;
	// Screens this wide and wider give the reserves a panel of their own.
	static constexpr int WIDE_SCREEN_WIDTH = 1280;

	explicit CFlankDesigner(CUnitPanels& panels);
	~CFlankDesigner() override;
	CFlankDesigner(const CFlankDesigner&) = delete;
	CFlankDesigner& operator=(const CFlankDesigner&) = delete;

	// The window is built anew and stays closed until opened again.
	bool OnReload() override;
	void SetUnit(const CArmy* army);
	// Fills the flank lists and shows the window; nothing shows when the army is gone.
	void Open();
	// False once the army is gone; otherwise the window follows the army, refilling its lists when a flank's size
	// changed or a regiment went.
	bool Refresh();
	void Close();
	bool IsVisible() const;
	// While the designer is open: the element is one of its window or of its detail window.
	bool Holds(const CGuiObject& element) const;

	void OnGoToReserve(CGuiObject* button);
	void OnLeaderButton(CGuiObject* button);
	void OnCombatCommand(CGuiObject* button);

	CTooltipInfo GetTooltip(const CGuiObject& element) const;

	CFixedWindow* GetWindow() const { return m_Window; }
	CFixedWindow* GetReservePanel() const;
	bool IsWide() const { return m_Wide; }
	// The flank the left (0), middle (1) or right (2) column shows.
	int GetColumnFlank(int column) const { return m_ColumnFlanks[column]; }
	int GetFilledCount(int flank) const { return m_FilledCounts[flank]; }
	const std::vector<CFlankDesignerEntry*>& GetEntries() const { return m_Entries; }
	CSubUnitDetailWindow& GetDetailWindow() const { return *m_DetailWindow; }
	CViewContext& GetContext() const;
	CArmy* GetArmy() const;
	// The rows of a column's combat command list, in list order.
	std::vector<CWindowHandle*> GetCommandRows(int column) const;

private:
	// One row of a combat command list: the command it stands for and the flank the list shows.
	struct SCommandRow
	{
		CWindowHandle* row;
		int command;
		int flank;
	};

	void Build();
	void ScopeTypeIcons();
	void ReleaseWindow();
	void ConnectButtons(bool connect);
	void FreeEntries();
	void FillColumns(const CArmy& army);
	void FillFlankList(CListBox* list, const CArmy& army, int flank);
	void RefreshSummaries(const CArmy& army);
	void RefreshFlankSummary(const CFixedWindow& window, const CArmy& army, int flank, const std::string& prefix,
		const std::string& moraleName);
	void RefreshTypeSlots(const CFixedWindow& window, const CArmy& army, int flank, const std::string& suffix);
	void UpdateLeaders(const CArmy& army);
	void UpdateCombatCommands(int column, int flank);
	CListBox* FindList(const std::string& name) const;
	const SCommandRow* FindCommandRow(const CGuiObject& button) const;
	// The flank a leader button stands for; -1 for any other element.
	int GetLeaderButtonFlank(const std::string& name) const;

	CTooltipInfo GetCommandTooltip(const CGuiObject& element) const;
	CTooltipInfo GetLeaderTooltip(const CGuiObject& element) const;
	CTooltipInfo GetTypeIconTooltip(const CGuiObject& element) const;

	CUnitPanels& m_Panels;
	CFixedWindow* m_Window = nullptr;
	CGuiMemberCallback<CFlankDesigner> m_CloseCallback;
	CGuiMemberCallback<CFlankDesigner> m_GoToReserveCallback;
	CGuiMemberCallback<CFlankDesigner> m_LeaderCallback;
	CObjectRef m_Army;
	std::vector<CFlankDesignerEntry*> m_Entries;
	int m_FilledCounts[4] = {};
	int m_ColumnFlanks[NUM_COLUMNS] = {1, 0, 2};
	std::unique_ptr<CSubUnitDetailWindow> m_DetailWindow;
	bool m_Wide = false;
	CGuiMemberCallback<CFlankDesigner> m_CombatCommandCallback;
	std::vector<SCommandRow> m_CommandRows[NUM_COLUMNS];
};

// The script scope in which a flank's combat commands are judged: its leader, its troops and its place.
void BindFlankScope(CScriptScope& scope, const CArmy& army, int flank, CSubUnitTypeCounts& counts);

// What a combat phase's modifiers are worth to the sub-units: the mean over them of the attack and defence the
// phase's modifiers add, scaled by the two factors; 0 without sub-units.
CFixedPoint GetCombatPhaseScore(const CModifier& phase, int phaseIndex, std::span<CSubUnit* const> subUnits, int count,
	CFixedPoint attackFactor, CFixedPoint defenseFactor);

// The combat values of one sub-unit type over the sub-units, per line the base, the country's and the fighting
// value weighed by strength; empty when the type has no strength among them.
CTooltipInfo BuildCombatValueTooltip(int type, const CSubUnit* const* subUnits, int count);
CTooltipInfo BuildCombatValueTooltipForRange(int type, std::span<CSubUnit* const> subUnits);

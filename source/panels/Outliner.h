// The outliner beside the map: under the headers of the categories the player chose in its settings window (kept in
// the "outliner" setting, with 16 marking an open panel), one live row for each city, siege, battle, supply area,
// recruitment, construction, army, navy, rally point and player of the player's country.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "core/IdPair.h"
#include "core/TooltipInfo.h"
#include "gui/GuiMemberCallback.h"
#include "panels/OutlinerCategory.h"

class CArea;
class CCountry;
class CFixedWindow;
class CIcon;
class CGuiObject;
class CListBox;
class CPlayerInfo;
class CProvince;
class CRallyPoint;
class CUnit;
class CViewContext;
class CWindowHandle;

class COutliner
{
public:
	// Categories 1 to 15 list rows; category 0 holds their headers.
	static constexpr int CATEGORY_COUNT = 16;
	// The value the "outliner" setting holds while the panel is open.
	static constexpr int OPEN_MARKER = 16;
	// The order the headers are made in.
	static constexpr std::array<int, 15> HEADER_ORDER = {1, 2, 13, 8, 7, 6, 9, 3, 4, 5, 10, 11, 12, 14, 15};

	// One thing a category lists: its key as the rows give it, and the object a new row is made from.
	struct SObject
	{
		CIdPair key;
		CProvince* province = nullptr;
		CUnit* unit = nullptr;
		const CArea* area = nullptr;
		const CRallyPoint* rallyPoint = nullptr;
		const CPlayerInfo* player = nullptr;
	};
	using CCollection = std::array<std::vector<SObject>, CATEGORY_COUNT>;
	// Where new rows of a category go: before that row (null: at the end), and whether its header is listed.
	struct SInsertPosition
	{
		const CWindowHandle* before = nullptr;
		bool hasHeader = false;
	};

	// Builds the windows (hidden) and the categories from the "outliner" setting, which loses the numbers outside 1
	// to 16; opens the panel when the setting holds 16.
	explicit COutliner(CViewContext& context);
	~COutliner();
	COutliner(const COutliner&) = delete;
	COutliner& operator=(const COutliner&) = delete;

	// Shows the panel, marks it open in the setting and lists the shown categories.
	void Open();
	// Hides the panel, unmarks it in the setting and deletes every row and header.
	void Close();
	bool IsOpen() const;
	void ShowConfiguration();
	// Hides the settings window and writes the settings file.
	void OnCloseConfiguration();
	// Takes effect at the next rebuild.
	void SetCategoryEnabled(int category, bool enabled);
	// The tooltip of the last row that owns the element; the empty record when none does.
	CTooltipInfo GetTooltip(const CGuiObject& element) const;

	// Every frame while open: rows whose object left go, the others follow the game, new objects get rows next to
	// their category's; the list is laid out again only when rows came or went.
	void Rebuild();
	// Lists the headers and rows of every shown category in ascending order, and sizes the list.
	void FillList();
	// Lists the category's new rows after its block, or with its header at the end; the height they added.
	int InsertCategoryEntries(int category, const std::vector<COutlinerEntry*>& rows);
	SInsertPosition FindInsertPosition(int category) const;

	// What each category lists now, by the country's units, provinces, areas and rally points and the players.
	CCollection Collect() const;
	// Provinces the country's units besiege that it does not control.
	std::vector<CProvince*> CollectSieges(const CCountry& country) const;
	// Besieged provinces the country or its vassals control.
	std::vector<CProvince*> CollectEnemySieges(const CCountry& country) const;
	// Provinces of the battles of that kind (1 land, 2 naval) the country's units fight in.
	std::vector<CProvince*> CollectCombats(const CCountry& country, int kind) const;

	const COutlinerCategory& GetCategory(int number) const { return m_Categories[static_cast<std::size_t>(number)]; }
	CFixedWindow* GetWindow() const { return m_Window; }
	CFixedWindow* GetConfigurationWindow() const { return m_ConfigWindow; }
	CListBox* GetList() const;
	CIcon* GetBottom() const { return m_Bottom; }
	int GetMaxListHeight() const { return m_MaxListHeight; }

private:
	void BuildConfigurationList(const std::vector<int>& setting);
	void MakeHeaders();
	// A new row for the object of the category.
	std::unique_ptr<COutlinerEntry> MakeEntry(int category, const SObject& object);
	COutlinerEntry* FindHeader(int category) const;
	// The list gets the first row's width and the rows' height up to the greatest; the foot goes under it.
	void SizeList(int height);
	// Drops the category's rows whose object left (or every row when it is switched off) and refreshes the others;
	// the keys kept and the height removed.
	int SweepCategory(COutlinerCategory& category, const std::vector<SObject>& objects, std::vector<CIdPair>& kept);
	void RemoveHeader(int category);
	// Every row the list shows hears of it.
	void TellShownRows() const;
	void CollectSupplyAreas(const CCountry& country, std::vector<SObject>& out) const;
	void CollectConstructions(const CCountry& country, CCollection& out) const;
	void CollectCities(const CCountry& country, std::vector<SObject>& out) const;

	CViewContext& m_Context;
	CFixedWindow* m_Window = nullptr;
	CFixedWindow* m_ConfigWindow = nullptr;
	CIcon* m_Bottom = nullptr;
	int m_MaxListHeight = 0;
	std::vector<COutlinerCategory> m_Categories;
	CGuiMemberCallback<COutliner> m_CloseConfigCallback;
	CGuiMemberCallback<COutliner> m_ShowConfigCallback;
};

// The in-game tooltip dispatcher: the element under the mouse is matched by its scope and the name of its type
// against one ordered table, whose first matching row builds its tooltip, a view answering or a text made here;
// what no row takes goes to a second table of map icons, ledger headings, decisions and top-bar buttons.
#pragma once

#include "core/TooltipInfo.h"

#include <string>
#include <vector>

class CCountry;
class CGuiObject;
class CInGameIdler;
enum class ETooltipOwner;

class CInGameTooltips
{
public:
	// The row of the chat players' shields, whose tooltip keeps the position its builder gave it.
	static constexpr int CHAT_PLAYER_ROW = 17;
	// Rows taken before the table: the message settings' entries and the shown ledger.
	static constexpr int MESSAGE_SETTINGS_ROW = -1;
	static constexpr int LEDGER_ROW = -2;

	explicit CInGameTooltips(CInGameIdler& state);

	// The element's tooltip, placed by the element on a screen of that height; the element becomes the hovered one.
	CTooltipInfo Build(const CGuiObject& element, int screenHeight);
	// The second table's tooltip of the element, with the texts trimmed; the empty record when no row builds one.
	CTooltipInfo BuildFallback(const CGuiObject& element);
	// The row of the first table that takes the element (from 1; 61 is the second table), or one of the rows
	// before it; the second table's row for the fallback.
	int FindRow(const CGuiObject& element);
	int FindFallbackRow(const CGuiObject& element);
	const CGuiObject* GetHoveredElement() const { return m_Hovered; }

private:
	struct SRow;
	using Builder = bool (CInGameTooltips::*)(const SRow& row, const CGuiObject& element, CTooltipInfo& info);
	// A row matches an element whose scope or type name it lists (any element when it lists neither) and whose
	// builder then accepts it; a builder that declines lets the next row try.
	struct SRow
	{
		std::vector<std::string> scopes;
		std::vector<std::string> types;
		Builder build;
		const char* text = nullptr;
		const char* delayed = nullptr;
		ETooltipOwner owner{};
		// The player country's figure the row shows.
		CTooltipInfo (*figure)(const CCountry& country) = nullptr;
	};
	static const std::vector<SRow>& GetRows();
	static const std::vector<SRow>& GetFallbackRows();
	// The number (from 1) of the first row that built the element's tooltip into info; 0 for none.
	int Dispatch(const std::vector<SRow>& rows, const CGuiObject& element, CTooltipInfo& info);
	// Before the table: the message settings' entries and the shown ledger; 0 when neither takes the element.
	int DispatchPanels(const CGuiObject& element, CTooltipInfo& info);

	const CCountry* GetPlayerCountry() const;
	bool AskViews(ETooltipOwner owner, const CGuiObject& element, CTooltipInfo& info) const;

	// Builders of the first table.
	bool FixedText(const SRow& row, const CGuiObject& element, CTooltipInfo& info);
	bool ViewAlways(const SRow& row, const CGuiObject& element, CTooltipInfo& info);
	bool ViewIfAnswered(const SRow& row, const CGuiObject& element, CTooltipInfo& info);
	bool UnitPanel(const SRow& row, const CGuiObject& element, CTooltipInfo& info);
	bool ChatPlayer(const SRow& row, const CGuiObject& element, CTooltipInfo& info);
	bool PlayerFigure(const SRow& row, const CGuiObject& element, CTooltipInfo& info);
	bool Recruit(const SRow& row, const CGuiObject& element, CTooltipInfo& info);
	bool EventOption(const SRow& row, const CGuiObject& element, CTooltipInfo& info);
	bool UnitOfElement(const SRow& row, const CGuiObject& element, CTooltipInfo& info);
	bool SelectionCount(const SRow& row, const CGuiObject& element, CTooltipInfo& info);
	bool CountryModifier(const SRow& row, const CGuiObject& element, CTooltipInfo& info);
	bool ProvinceModifier(const SRow& row, const CGuiObject& element, CTooltipInfo& info);
	bool FocusButton(const SRow& row, const CGuiObject& element, CTooltipInfo& info);
	bool SideMenu(const SRow& row, const CGuiObject& element, CTooltipInfo& info);
	bool Fallback(const SRow& row, const CGuiObject& element, CTooltipInfo& info);
	// Builders of the second table.
	bool MapIcon(const SRow& row, const CGuiObject& element, CTooltipInfo& info);
	bool LedgerHeading(const SRow& row, const CGuiObject& element, CTooltipInfo& info);
	bool ProvinceDecision(const SRow& row, const CGuiObject& element, CTooltipInfo& info);
	bool FactionButton(const SRow& row, const CGuiObject& element, CTooltipInfo& info);
	bool SpeedButton(const SRow& row, const CGuiObject& element, CTooltipInfo& info);
	bool DateText(const SRow& row, const CGuiObject& element, CTooltipInfo& info);
	bool PauseButton(const SRow& row, const CGuiObject& element, CTooltipInfo& info);
	bool ScorchButton(const SRow& row, const CGuiObject& element, CTooltipInfo& info);
	bool SiegeDetachment(const SRow& row, const CGuiObject& element, CTooltipInfo& info);
	bool WarButton(const SRow& row, const CGuiObject& element, CTooltipInfo& info);
	// The players and their dates, after who paused, for a multiplayer game's date and pause tooltips.
	std::string BuildPlayerList() const;

	CInGameIdler& m_State;
	const CGuiObject* m_Hovered = nullptr;
};

// The views of the in-game screen that answer the tooltips of their own elements, as the tooltip dispatcher
// names them when it asks the in-game views.
#pragma once

enum class ETooltipOwner
{
	// The tutorial while the game is one.
	TUTORIAL,
	// The single-unit panel and its sub-unit detail window.
	SINGLE_UNIT_PANEL,
	// The open unit panels, in selection order.
	UNIT_PANELS,
	REORG_WINDOW,
	// The flank designer of the single-unit panel.
	FLANK_DESIGNER,
	// The leader of a portrait ("leader_type", "leader_types"); no answer for a leader that is gone.
	LEADER,
	// The triggered-modifier list window, while shown: answers only for its own entries.
	MODIFIER_LIST,
	DIPLO_MESSAGES,
	OUTLINER,
	// The battle view, else the naval combat view.
	COMBAT_VIEWS,
	ALERTS,
	PROVINCE_VIEW,
	// The siege view, while it shows a siege: answers only then.
	SIEGE_VIEW,
	// The peace view, while open: answers for every element then.
	PEACE_VIEW,
	// The ledger, while shown: answers only for elements its builder takes.
	LEDGER,
	// The country flags of the ledger's pages.
	LEDGER_FLAGS,
	// The current tab of the country screen while it is open.
	COUNTRY_SCREEN,
	HINTS,
	WAR_OVERVIEW,
	// The popups and dialogs, in the order added; the last that holds the element answers.
	POPUPS,
};

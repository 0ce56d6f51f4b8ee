// The strip along the top of the in-game screen: the date with a sun that follows the hour, the player's country,
// the land- and naval-dominant countries with the player's progress towards each dominance, the treasury, manpower,
// prestige, war exhaustion, diplomats and the game speed. Editing its interface file rebuilds it while playing.
#pragma once

#include "core/Date.h"
#include "core/FixedPoint.h"
#include "country/CountryTag.h"
#include "gui/FileReloadListener.h"
#include "gui/GuiEventHandler.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CFixedWindow;
class CGuiManager;

class CTopBar : public CFileReloadListener
{
public:
	static constexpr const char* WINDOW_TYPE = "topbar";
	// The diplomat icon blinks between frames 0 and 2 every tenth of a second for two seconds.
	static constexpr float BLINK_STEP_SECONDS = 0.1f;
	static constexpr float BLINK_SECONDS = 2.0f;
	static constexpr int BLINK_FRAME = 2;

	// What a click on a country's shield does.
	using ShieldAction = std::function<void(const CCountryTag&)>;
	// What the owner binds on each window the bar builds (the country screen's tab buttons).
	using BuiltAction = std::function<void(CFixedWindow*)>;

	// Builds the window at once; it is rebuilt whenever the file of the "topbar" type is reloaded.
	CTopBar(CGuiManager& gui, ShieldAction onShield, BuiltAction onBuilt = {});
	~CTopBar() override;

	bool OnReload() override;
	void Show();
	// Draws the bar over the other windows.
	void BringToFront();
	CFixedWindow* GetWindow() const { return m_Window; }

	// What the bar shows.
	struct SValues
	{
		CDate date;
		CCountryTag player;
		// The player's country's name.
		std::string nation;
		CCountryTag landDominant;
		CCountryTag navalDominant;
		CFixedPoint landProgress;
		CFixedPoint navalProgress;
		CFixedPoint treasury;
		CFixedPoint manpower;
		CFixedPoint prestige;
		CFixedPoint warExhaustion;
		CFixedPoint diplomats;
		int speed = 0;
		bool paused = false;
	};

	// Fills the bar from the game, for the local player's country; seconds is the state's clock.
	void Update(const CCountryTag& player, bool paused, float seconds);
	// Shows the values; a change of a dominant country posts its news while the game runs.
	void Fill(const SValues& values, float seconds);
	// The values of the running game for the player's country (none of its own for an observer).
	static SValues Collect(const CCountryTag& player, bool paused);

	// The sun's frame: the hour of the day less 6 (hours 7 to 18 give 1 to 12).
	static int SunFrame(const CDate& date);
	// Prestige in whole units, red when below zero.
	static std::string PrestigeText(CFixedPoint prestige);
	// War exhaustion with two decimals, cut; never "-0.00".
	static std::string WarExhaustionText(CFixedPoint exhaustion);
	// Diplomats in whole units: green for five, grey for none or six and more, plain otherwise.
	static std::string DiplomatText(int diplomats);
	// The speed indicator's frame: speed + 2, or 1 while paused.
	static int SpeedFrame(int speed, bool paused);
	// A dominance progress (1 complete) as its frame, whole per cent truncated.
	static int ProgressFrame(CFixedPoint progress);

private:
	// The country a dominance shield shows and the news its change brings.
	struct SDominance
	{
		const char* shield;
		const char* noCountry;
		const char* messageType;
		CCountryTag shown;
	};

	void UpdateDate(const CDate& date);
	void UpdateNation(const CCountryTag& player, const std::string& nation);
	void UpdateDominance(SDominance& dominance, const CCountryTag& dominant, const CCountryTag& player);
	void PostDominanceNews(const SDominance& dominance, const CCountryTag& dominant, const CCountryTag& player) const;
	void UpdateDiplomats(int diplomats, float seconds);
	void SetText(const char* name, const std::string& text) const;
	void SetFrame(const char* name, int frame) const;
	void ShowShield(const char* name, const CCountryTag& country);
	// Each shield's click names the country it shows.
	void BindShields();

	CGuiManager& m_Gui;
	ShieldAction m_OnShield;
	BuiltAction m_OnBuilt;
	CFixedWindow* m_Window = nullptr;
	std::vector<std::unique_ptr<CGuiEventHandler>> m_ShieldHandlers;
	std::map<std::string, CCountryTag> m_ShieldCountries;
	CDate m_ShownDate;
	SDominance m_Land;
	SDominance m_Naval;
	int m_ShownDiplomats = -1;
	bool m_Updated = false;
	// When the diplomat icon began to blink; negative while it does not.
	float m_BlinkStart = -1.0f;
};

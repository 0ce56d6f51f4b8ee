// The outliner on the sample world at 1805.3.4 played by FRA: the categories its setting chooses, the per-frame
// rebuild of its list, its rows' texts, tooltips and clicks, and its picture on headless OpenGL.

#include "PanelWorldFixture.h"

#include <cctype>

#include "CapturedLog.h"
#include "core/LogChannels.h"
#include "country/Country.h"
#include "gui/CheckBox.h"
#include "gui/DeclaredControls.h"
#include "gui/FixedWindow.h"
#include "gui/GuiButton.h"
#include "gui/Icon.h"
#include "gui/InstantTextBox.h"
#include "gui/ListBox.h"
#include "gui/TextBox.h"
#include "map/BuildingConstruction.h"
#include "map/MilitaryConstruction.h"
#include "military/Siege.h"
#include "military/Unit.h"
#include "panels/Outliner.h"
#include "panels/OutlinerArmyEntry.h"
#include "panels/OutlinerCombatEntry.h"
#include "panels/OutlinerConfigEntry.h"
#include "panels/OutlinerSupplyAreaEntry.h"
#include "map/Area.h"
#include "script/ValueText.h"
#include "panels/OutlinerHeaderEntry.h"
#include "panels/OutlinerProvinceEntry.h"
#include "panels/OutlinerSiegeEntry.h"
#include "panels/OutlinerUnitEntry.h"
#include "rules/Brigade.h"
#include "rules/BrigadeDatabase.h"
#include "rules/Building.h"
#include "rules/BuildingDatabase.h"
#include "rules/Defines.h"
#include "script/IdRegistry.h"
#include "rules/Settings.h"

#include <algorithm>
#include <filesystem>

namespace
{
// The tests share one world played by FRA and at most one outliner. Build writes the setting and
// makes the panel, a test changes the world or the panel, Rebuild stands for the next frame, and
// the helpers read the outcome back from the list's rows and their keys. The outliner works on the
// fixture's view context and idler, so it has to go before either is taken down.
class OutlinerTest : public CPanelWorldFixture
{
protected:
	// The ids are started before the world is loaded and shut down after it is unloaded. The idler
	// is handed over last, once SetUpWorld has prepared the game state, so that a test can read in
	// m_Idler what a click on a row selected.
	void SetUpOutlinerWorld(bool pixels)
	{
		InitIds(0, 1);
		SetUpWorld(pixels, {"outliner.gfx", "outliner.gui"});
		CGameState::GetInstance()->SetIdler(&m_Idler);
	}
	void SetUp() override { SetUpOutlinerWorld(false); }
	// The order matters: the outliner refers to the view context that the base class destroys, and
	// the selection is emptied and the idler detached while the world still stands.
	void TearDown() override
	{
		m_Outliner.reset();
		m_Idler.GetSelection().Clear();
		CGameState::GetInstance()->SetIdler(nullptr);
		CPanelWorldFixture::TearDown();
		ShutdownIds();
	}

	// The setting is stored first because the constructor takes its categories and its openness
	// from it. The new outliner is made before the assignment destroys the previous one, so a test
	// that builds twice resets m_Outliner in between.
	COutliner& Build(const std::vector<int>& setting)
	{
		CSettings::GetInstance()->GetOutliner() = setting;
		m_Outliner = std::make_unique<COutliner>(*m_Context);
		return *m_Outliner;
	}

	// A row that is no outliner entry would come back as null, and the callers use the pointers
	// unchecked; the helper relies on the list holding nothing but entries.
	std::vector<COutlinerEntry*> Rows() const
	{
		std::vector<COutlinerEntry*> rows;
		for (CWindowHandle* row : m_Outliner->GetList()->GetRows())
			rows.push_back(dynamic_cast<COutlinerEntry*>(row));
		return rows;
	}
	// The categories whose headers the list shows, in list order.
	std::vector<int> ListedHeaders() const
	{
		// A header reports category 0 as its own and carries the number of the category it heads
		// as the id of its key.
		std::vector<int> headers;
		for (COutlinerEntry* row : Rows())
			if (row->GetCategory() == 0)
				headers.push_back(static_cast<int>(row->GetKey().id));
		return headers;
	}
	// Rows about a province have the key (0, province id). Two constructions in one province
	// therefore share a key and count as 2, while a header is left out because its own category is
	// 0.
	int CountRows(int category, int provinceId) const
	{
		const auto rows = Rows();
		return static_cast<int>(std::count_if(rows.begin(), rows.end(), [&](COutlinerEntry* row) {
			return row->GetCategory() == category && row->GetKey() == CIdPair(0, static_cast<uint32_t>(provinceId));
		}));
	}
	// Rows hold their texts in two kinds of box, tried one after the other. An element that is
	// missing or of another type also gives "", so a comparison with "" cannot tell it from an
	// empty text.
	static std::string TextOf(const COutlinerEntry& entry, const char* name)
	{
		CGuiObject* element = FindElement(*entry.GetWindow(), name);
		if (const auto* instant = dynamic_cast<const CInstantTextBox*>(element))
			return instant->GetText();
		const auto* box = dynamic_cast<const CTextBox*>(element);
		return box != nullptr ? box->GetText() : std::string();
	}
	CCountry& France() { return *Player().GetCountry(); }

	std::unique_ptr<COutliner> m_Outliner;
};

// The same world on headless OpenGL, with FRA's order of battle loaded so that there are units to
// list.
class OutlinerPixelTest : public OutlinerTest
{
protected:
	void SetUp() override
	{
		SetUpOutlinerWorld(true);
		// A skip for want of OpenGL leaves SetUpWorld alone, so this line still runs then; the
		// world and the player's tag are already set at that point.
		France().LoadOrderOfBattle();
	}
};
}

TEST_F(OutlinerTest, TheSettingChoosesTheCategoriesAndWhetherThePanelOpens)
{
	// The numbers 1 to 15 name categories and 16 marks the panel as open; other numbers are logged
	// and dropped from the setting. In the last case 0, 17 and -2 go, which makes three log lines
	// and leaves {3}. Category 10 is enabled in all three cases although no setting names it.
	struct
	{
		std::vector<int> setting;
		bool open;
		std::vector<int> enabled;
		std::vector<int> kept;
	} cases[] = {
		{{1, 3, 16}, true, {1, 3, 10}, {1, 3, 16}},
		{{}, false, {10}, {}},
		{{0, 3, 17, -2}, false, {3, 10}, {3}},
	};
	for (const auto& c : cases)
	{
		CCapturedLog log;
		COutliner& outliner = Build(c.setting);
		const std::vector<std::string> lines = log.On(LOG_VANTOR_ERROR);
		// One line is expected for each number dropped: the size of the setting before, less its
		// size after.
		EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& line) { return line.find("names no category") != std::string::npos; }),
			static_cast<long>(c.setting.size() - c.kept.size()));
		EXPECT_EQ(outliner.IsOpen(), c.open);
		std::vector<int> enabled;
		for (int number = 1; number < COutliner::CATEGORY_COUNT; ++number)
			if (outliner.GetCategory(number).IsEnabled())
				enabled.push_back(number);
		EXPECT_EQ(enabled, c.enabled);
		EXPECT_EQ(CSettings::GetInstance()->GetOutliner(), c.kept);
		std::vector<int> checked;
		auto* list = dynamic_cast<CListBox*>(FindElement(*outliner.GetConfigurationWindow(), "outliner_configuration_list"));
		ASSERT_NE(list, nullptr);
		for (CWindowHandle* row : list->GetRows())
			if (dynamic_cast<CCheckBox*>(FindElement(*row->GetWindow(), "outliner_checkbox"))->IsChecked())
				checked.push_back(dynamic_cast<COutlinerConfigEntry*>(row)->GetCategory());
		// The ticked boxes match the kept numbers without the marker 16. Category 10 is absent
		// from them even though it is enabled, as the empty setting shows: enabled is {10}, ticked
		// is {}.
		std::vector<int> named;
		std::copy_if(c.kept.begin(), c.kept.end(), std::back_inserter(named), [](int n) { return n < 16; });
		EXPECT_EQ(checked, named);
		// The next case must not build its outliner while this one still lives.
		m_Outliner.reset();
	}
}

TEST_F(OutlinerTest, OneOpenMarkerWhileOpenAndNoneWhileClosed)
{
	COutliner& outliner = Build({1, 3});
	// The panel starts closed, as the setting lacks 16. The second round shows that opening again
	// after a close adds one marker and not a second beside an old one.
	for (int round = 0; round < 2; ++round)
	{
		outliner.Open();
		EXPECT_EQ(std::count(CSettings::GetInstance()->GetOutliner().begin(), CSettings::GetInstance()->GetOutliner().end(), 16), 1);
		outliner.Close();
		EXPECT_EQ(std::count(CSettings::GetInstance()->GetOutliner().begin(), CSettings::GetInstance()->GetOutliner().end(), 16), 0);
		// Closing also empties the panel: neither the headers, which are the entries of category
		// 0, nor any list rows remain.
		EXPECT_TRUE(outliner.GetCategory(0).GetEntries().empty());
		EXPECT_EQ(outliner.GetList()->GetItemCount(), 0);
	}
}

TEST_F(OutlinerTest, ClosingTheSettingsWindowWritesTheSettingsEvenUnchanged)
{
	COutliner& outliner = Build({1});
	const std::filesystem::path file = m_Data.GetHome().Path() / "Kestrun" / "Probe" / "settings.txt";
	// With the file gone beforehand, its existence afterwards proves that closing wrote it,
	// although no box was touched. Removing a file that does not exist is no error.
	std::filesystem::remove(file);
	outliner.ShowConfiguration();
	outliner.OnCloseConfiguration();
	EXPECT_TRUE(std::filesystem::exists(file));
	EXPECT_FALSE(outliner.GetConfigurationWindow()->IsVisible());
}

TEST_F(OutlinerTest, ACategoryLosesItsHeaderWithItsLastRowAndComesBackAtTheEnd)
{
	// The second argument decides the category: false puts the point under 14, true under 15. Both
	// may stand in the same province at once.
	France().SetRallyPoint(PROVINCE, false, true);
	France().SetRallyPoint(PROVINCE, true, false);
	COutliner& outliner = Build({14, 15, 16});
	outliner.Rebuild();
	EXPECT_EQ(ListedHeaders(), (std::vector<int>{14, 15}));
	France().RemoveRallyPoint(PROVINCE, false);
	outliner.Rebuild();
	EXPECT_EQ(ListedHeaders(), (std::vector<int>{15}));
	France().SetRallyPoint(PROVINCE, false, true);
	outliner.Rebuild();
	// A header that returns is appended, not sorted back by its number, so 14 now follows 15 and
	// its row is the last of the list.
	EXPECT_EQ(ListedHeaders(), (std::vector<int>{15, 14}));
	EXPECT_EQ(Rows().back()->GetCategory(), 14);
	EXPECT_EQ(TextOf(*Rows().back(), "info_text"), "M");
}

TEST_F(OutlinerTest, ACityNoLongerControlledLeavesTheCitiesNextFrame)
{
	COutliner& outliner = Build({1, 16});
	outliner.Rebuild();
	// Row 0 is the header of the cities and row 1 the first city, whose key holds its province id;
	// hence the demand for at least two rows.
	const auto rows = Rows();
	ASSERT_GE(rows.size(), 2U);
	const int city = static_cast<int>(rows[1]->GetKey().id);
	EXPECT_EQ(CountRows(1, city), 1);
	// Control alone passes to GBR. That is enough for the next Rebuild to drop the row.
	Province(city).SetController(Tag("GBR"), CGameState::GetInstance()->GetDate(), false);
	outliner.Rebuild();
	EXPECT_EQ(CountRows(1, city), 0);
}

TEST_F(OutlinerTest, TheQueueDecidesTheRecruitmentAndConstructionRows)
{
	const CBrigade* land = nullptr;
	const CBrigade* naval = nullptr;
	// Each pointer ends on the last brigade of its kind; the test needs one of each and does not
	// care which.
	for (const auto& brigade : CBrigadeDatabase::GetInstance()->GetBrigades())
		(brigade->IsLand() ? land : naval) = brigade.get();
	ASSERT_TRUE(land != nullptr && naval != nullptr);
	CProvince& province = Province(PROVINCE);
	province.AddConstruction(std::make_unique<CMilitaryConstruction>(land, CIdPair(), CIdPair()));
	province.AddConstruction(std::make_unique<CMilitaryConstruction>(naval, CIdPair(), CIdPair()));
	// The two buildings are equal and stand in the same province, so their rows have the same key
	// and must still be kept apart.
	const CBuilding* building = BuildingDatabase::GetInstance()->GetBuildings().back();
	for (int i = 0; i < 2; ++i)
		province.AddConstruction(std::make_unique<CBuildingConstruction>(building));
	COutliner& outliner = Build({7, 8, 9, 16});
	// The rows are there before the first Rebuild. The land brigade gives one row under 7, while
	// the naval brigade queued behind it gives none under 8.
	EXPECT_EQ(CountRows(7, PROVINCE), 1);
	EXPECT_EQ(CountRows(8, PROVINCE), 0);
	EXPECT_EQ(CountRows(9, PROVINCE), 2);
	// Matching the rows against the queue again must neither double the two equal rows nor merge
	// them into one.
	for (int frame = 0; frame < 2; ++frame)
	{
		outliner.Rebuild();
		EXPECT_EQ(CountRows(9, PROVINCE), 2) << frame;
	}
	for (COutlinerEntry* row : Rows())
		if (row->GetCategory() == 9)
		{
			EXPECT_EQ(TextOf(*row, "entry_text"), building->GetLocalisedName());
			// Finding the text at position 0 means that the tooltip starts with the province's
			// name on a line of its own.
			EXPECT_EQ(row->GetTooltip(*FindElement(*row->GetWindow(), "info_text")).text.rfind(province.GetName() + "\n", 0), 0U);
		}
	province.ClearConstructions();
}

TEST_F(OutlinerTest, NoCategoryEnabledLeavesAnEmptyListOfHeightZero)
{
	COutliner& outliner = Build({16});
	// Category 10 is enabled even when the setting leaves it out, so it has to be switched off by
	// hand before the list can be empty.
	outliner.SetCategoryEnabled(10, false);
	outliner.Rebuild();
	EXPECT_EQ(outliner.GetList()->GetItemCount(), 0);
	EXPECT_EQ(outliner.GetList()->GetSize().y, 0);
}

TEST_F(OutlinerTest, TheListNeverGrowsPastItsGreatestHeight)
{
	COutliner& outliner = Build({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
	outliner.Rebuild();
	CListBox& list = *outliner.GetList();
	// If the rows did not outgrow the limit, the checks below would say nothing about the cap.
	ASSERT_GT(list.GetContentSize().y, outliner.GetMaxListHeight());
	EXPECT_EQ(list.GetSize().y, outliner.GetMaxListHeight());
	// The space left on the screen is rounded down to a multiple of 16 before 48 is taken off. A
	// space of 250, for example, would give 250 / 16 = 15, then 240, then 192.
	EXPECT_EQ(outliner.GetMaxListHeight(), (SCREEN_HEIGHT - NGraphics::OUTLINER_NEGATIVE_SPACE) / 16 * 16 - 48);
	outliner.Rebuild();
	EXPECT_EQ(list.GetSize().y, outliner.GetMaxListHeight());
	ASSERT_NE(outliner.GetBottom(), nullptr);
	// The bottom piece follows the capped height of the list, not the height of its content.
	EXPECT_EQ(outliner.GetBottom()->GetPosition().y, list.GetPosition().y + outliner.GetMaxListHeight());
}

// Every heading of the outliner begins with a capital letter, as "Cities" and "Players" do.
TEST_F(OutlinerTest, EveryHeadingBeginsWithACapital)
{
	// The range ends before 16, which is the open marker and has no title.
	for (int category = 1; category < 16; ++category)
	{
		const std::string title = GetOutlinerCategoryTitle(category);
		ASSERT_FALSE(title.empty()) << category;
		// std::isupper is undefined for negative values, which a plain char above 127 may have,
		// hence the cast.
		EXPECT_TRUE(std::isupper(static_cast<unsigned char>(title.front()))) << category << ": " << title;
	}
}

TEST_F(OutlinerTest, HeadersAndTitles)
{
	EXPECT_EQ(GetOutlinerCategoryTitle(0), "");
	EXPECT_EQ(GetOutlinerCategoryTitle(16), "");
	EXPECT_EQ(GetOutlinerCategoryTitle(1), "Cities");
	// The header is built for category 3 and takes its title from it, but reports 0 for itself;
	// that is how the rest of the tests tell headers from rows.
	COutlinerHeaderEntry header(*m_Context, 3);
	EXPECT_EQ(header.GetCategory(), 0);
	EXPECT_EQ(TextOf(header, "entry_text"), "Our sieges");
	const CGuiObject& text = *FindElement(*header.GetWindow(), "entry_text");
	EXPECT_TRUE(header.OwnsElement(text));
	EXPECT_TRUE(header.GetTooltip(text).text.empty());
	auto* button = dynamic_cast<CGuiButton*>(FindElement(*header.GetWindow(), "outliner_standard"));
	ASSERT_NE(button, nullptr);
	// Without listeners a click on a header's button sets nothing off.
	EXPECT_FALSE(button->HasListeners());
	COutliner& outliner = Build({16});
	// The element belongs to a header that was never put into this outliner's list, so no row owns
	// it and the tooltip stays empty.
	EXPECT_TRUE(outliner.GetTooltip(text).text.empty());
}

TEST_F(OutlinerTest, AnOccupiedCityShowsItsOccupiersFlag)
{
	CProvince& city = Province(PROVINCE);
	COutlinerProvinceEntry entry(*m_Context, city);
	entry.Show();
	const CGuiObject& occupied = *FindElement(*entry.GetWindow(), "occupied");
	const CDate date = CGameState::GetInstance()->GetDate();
	// The steps run on one entry, so each starts from what the last one left. On the return to FRA
	// the flag is hidden but its text stays "@VAL": visibility, not the text, says whether the
	// city is occupied.
	struct
	{
		const char* controller;
		bool shown;
		std::string text;
	} steps[] = {{"FRA", false, ""}, {"GBR", true, "@GBR"}, {"VAL", true, "@VAL"}, {"FRA", false, "@VAL"}};
	for (const auto& step : steps)
	{
		city.SetController(Tag(step.controller), date, false);
		entry.Update();
		EXPECT_EQ(occupied.IsVisible(), step.shown) << step.controller;
		EXPECT_EQ(TextOf(entry, "occupied"), step.text) << step.controller;
	}
	EXPECT_NE(entry.GetTooltip(occupied).text.find("Culture"), std::string::npos);
	EXPECT_TRUE(entry.GetTooltip(*FindElement(*entry.GetWindow(), "siege")).text.empty());
}

// These figures come from static functions and need no world, so the test runs without the
// fixture.
TEST(OutlinerSiegeFigures, ProgressAndDamage)
{
	// The percentage takes the colour passed in. A breach puts ">" in front, and a stalled siege
	// replaces the given colour by yellow: green goes in and "\xA7Y" comes out.
	struct
	{
		int progress;
		bool breached;
		bool stalled;
		const char* colour;
		std::string text;
	} figures[] = {
		{0, false, false, "\xA7G", "\xA7G" "0%\xA7W"},
		{0, false, false, "\xA7R", "\xA7R" "0%\xA7W"},
		{45, true, false, "\xA7G", ">\xA7G" "45%\xA7W"},
		{0, false, true, "\xA7G", "\xA7Y" "0%\xA7W"},
	};
	for (const auto& f : figures)
		EXPECT_EQ(COutlinerSiegeEntry::FormatProgress(f.progress, 100, f.breached, f.stalled, f.colour), f.text) << f.progress;
	// With a total of 100 the progress is itself the percentage. The limits 15 and 30 belong to
	// the higher step, so 14 gives DAMAGE2 and 15 gives DAMAGE3. Just 0 counts as undamaged; -5
	// falls under DAMAGE2.
	const std::pair<int, const char*> damage[] = {{0, "SV_SIEGETOWN_DAMAGE1"}, {14, "SV_SIEGETOWN_DAMAGE2"},
		{15, "SV_SIEGETOWN_DAMAGE3"}, {29, "SV_SIEGETOWN_DAMAGE3"}, {30, "SV_SIEGETOWN_DAMAGE4"}, {-5, "SV_SIEGETOWN_DAMAGE2"}};
	for (const auto& [progress, key] : damage)
		EXPECT_STREQ(COutlinerSiegeEntry::GetDamageKey(progress, 100), key) << progress;
}

TEST_F(OutlinerTest, AnOwnSiegeRowWithoutBesiegersDoesNothingUntilTheSiegeEnds)
{
	CProvince& province = Province(PROVINCE);
	// The test owns the siege and the province merely points to it. It gets its two sides but no
	// units, which is the case of a siege without besiegers.
	auto siege = std::make_unique<CSiege>();
	siege->CreateSidesForLoading();
	siege->SetLocation(&province);
	province.SetSiege(siege.get());
	COutlinerSiegeEntry entry(*m_Context, province);
	EXPECT_EQ(TextOf(entry, "info_text"), "\xA7G" "0%\xA7W");
	// The tooltip must not start with the bare key; the damage text has to be looked up first.
	EXPECT_NE(entry.GetTooltip(*FindElement(*entry.GetWindow(), "info_text")).text.find("SV_SIEGETOWN_DAMAGE1"), 0U);
	entry.OnClick();
	EXPECT_EQ(m_Idler.GetSelectionCount(), 0);
	// Destroying the siege also takes it off the province, as the next line checks. From then on
	// the same row selects its province when clicked and has no tooltip on its figure.
	siege.reset();
	ASSERT_FALSE(province.HasSiege());
	entry.OnClick();
	EXPECT_TRUE(m_Idler.IsOnlySelected(province));
	EXPECT_TRUE(entry.GetTooltip(*FindElement(*entry.GetWindow(), "info_text")).text.empty());
	m_Idler.ClearSelection();
}

TEST_F(OutlinerPixelTest, EveryCategoryForFranceAndAClickOnAnArmy)
{
	COutliner& outliner = Build({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
	outliner.Rebuild();
	// The picture of the first frame is discarded and the second one is compared, as in the other
	// picture tests.
	DrawFrame();
	EXPECT_TRUE(MatchesReference(DrawFrame(), TEST_DATA_DIR "/outliner_fra_1805.png"));
	m_Outliner.reset();
	Build({11, 16}).Rebuild();
	DrawFrame();
	const auto rows = Rows();
	// The header of the armies has category 0, so the first match is a real army row.
	const auto army = std::find_if(rows.begin(), rows.end(), [](COutlinerEntry* row) { return row->GetCategory() == 11; });
	ASSERT_NE(army, rows.end());
	CUnit* unit = dynamic_cast<COutlinerUnitEntry*>(*army)->GetUnit();
	ASSERT_NE(unit, nullptr);
	const SPoint corner = dynamic_cast<CGuiButton*>(FindElement(*(*army)->GetWindow(), "outliner_standard"))->GetScreenPosition();
	// The point lies 40 to the right of the button's corner and 8 below it. The frame drawn next
	// brings the pointer there before the button goes down.
	m_Mouse.m_At = SPoint{corner.x + 40, corner.y + 8};
	DrawFrame();
	// Press and release go to the manager in separate updates, as they would in play, and together
	// make the click.
	for (int action : {CInputEvent::ACTION_PRESSED, CInputEvent::ACTION_RELEASED})
	{
		CList<CInputEvent> events;
		CInputEvent event;
		event.InitMouseButton(&m_Mouse, action, CInputEvent::BUTTON_LEFT);
		events.PushBack(event);
		m_Manager->Update(&m_Mouse, 0, events);
	}
	EXPECT_EQ(m_Idler.GetSelectionCount(), 1);
	EXPECT_TRUE(unit->IsSelected());
	m_Idler.ClearSelection();
}

TEST(OutlinerBattleFigures, OurSideFirst)
{
	// Our figure comes first and in green even when it is the smaller one. On land thousands are
	// cut, not rounded: 12500 becomes 12k, while 999 stays as it is. The naval case shows plain
	// counts.
	const struct
	{
		int ours;
		int theirs;
		bool naval;
		std::string text;
	} cases[] = {
		{12500, 8000, false, " \xA7G" "12k\xA7W - \xA7R" "8k\xA7W"},
		{8000, 12500, false, " \xA7G" "8k\xA7W - \xA7R" "12k\xA7W"},
		{999, 0, false, " \xA7G" "999\xA7W - \xA7R" "0\xA7W"},
		{14, 9, true, " \xA7G" "14\xA7W - \xA7R" "9\xA7W"},
	};
	for (const auto& c : cases)
		EXPECT_EQ(COutlinerCombatEntry::FormatComparison(c.ours, c.theirs, c.naval), c.text) << c.ours;
}

TEST_F(OutlinerTest, UnitRowsShowTheShortNameAndTheStrength)
{
	France().LoadOrderOfBattle();
	// Any army will do as long as it is no garrison; the first one found is taken.
	CUnit* army = nullptr;
	for (CUnit* unit : France().GetUnits())
		if (unit->IsArmy() && !unit->IsGarrison() && army == nullptr)
			army = unit;
	ASSERT_NE(army, nullptr);
	// Names of up to 21 characters stay whole. A longer one keeps its first 18 and gets three
	// dots, which makes 21 again: "Army of the Twelve Sea" has 22 and is cut, "Army of the Twelve
	// Se" has 21 and is not.
	const struct
	{
		std::string name;
		std::string shown;
	} names[] = {{"Army of the Northern Coast", "Army of the Northe..."}, {"Army of the Twelve Sea", "Army of the Twelve..."},
		{"Army of the Twelve Se", "Army of the Twelve Se"}};
	for (const auto& n : names)
	{
		army->SetName(n.name);
		COutlinerArmyEntry entry(*m_Context, *army);
		EXPECT_EQ(TextOf(entry, "entry_text"), n.shown) << n.name;
		EXPECT_EQ(TextOf(entry, "info_text"), FormatAbbreviatedNumber(army->GetTotalStrengthInt(), 2));
		EXPECT_EQ(entry.GetCategory(), 11);
		EXPECT_NE(entry.GetTooltip(*FindElement(*entry.GetWindow(), "entry_text")).text, "");
	}
}

TEST_F(OutlinerTest, ASupplyAreaWithoutCapacityShowsZeroInYellow)
{
	// An area fresh from its constructor has no capacity to divide by; its fill must come out as
	// 0, which the colouring shows in yellow.
	CArea area;
	EXPECT_EQ(COutlinerSupplyAreaEntry::GetFillPercent(area), 0);
	EXPECT_EQ(FormatIntPercentColoured(COutlinerSupplyAreaEntry::GetFillPercent(area), true), "\xA7Y" "0%\xA7!");
}

TEST_F(OutlinerPixelTest, FrancesForcesAndSupply)
{
	// The rally point is set before the build, since category 14 would otherwise have no row and
	// no header in the picture.
	France().SetRallyPoint(PROVINCE, false, true);
	Build({2, 6, 11, 12, 14, 16}).Rebuild();
	DrawFrame();
	EXPECT_TRUE(MatchesReference(DrawFrame(), TEST_DATA_DIR "/outliner_fra_forces.png"));
}

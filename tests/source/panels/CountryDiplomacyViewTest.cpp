// The diplomacy tab: the country list and its sorts, the selection and its fallback to the player's country, the
// details of the shown country, and the action panel with its rows, chance, army choice and sending.

#include "PanelWorldFixture.h"
#include "RaisedUnits.h"

#include "country/Country.h"
#include "diplomacy/Coalition.h"
#include "diplomacy/DiplomaticAction.h"
#include "diplomacy/ExpeditionaryForceAction.h"
#include "diplomacy/Relation.h"
#include "diplomacy/WarSubsidyAction.h"
#include "dialogs/Dialog.h"
#include "gui/DeclaredControls.h"
#include "gui/FixedWindow.h"
#include "gui/GuiControl.h"
#include "gui/ListBox.h"
#include "gui/TextBox.h"
#include "map/Province.h"
#include "military/Army.h"
#include "military/Unit.h"
#include "script/IdRegistry.h"
#include "panels/CountryDiplomacyView.h"
#include "panels/DiplomacyActionEntry.h"
#include "panels/DiplomacyCountryEntry.h"
#include "panels/DiplomacyUnitEntry.h"
#include "rules/Localise.h"
#include "script/Keywords.h"

#include <algorithm>

namespace
{
// Exercises the diplomacy tab from the country list through the selection to the action panel. A
// test usually shows the view, selects a country and calls Update, and then reads rows and texts
// out of the window by element name. Clicking an action row creates a pending action, which the
// army choice changes and OnSend posts to the context. Selection, sort order and pending action
// are state of the view, so the order of the calls decides what each check sees.
class CountryDiplomacyViewTest : public CPanelWorldFixture
{
protected:
	void SetUp() override
	{
		// The files are added before SetUpWorld runs, so that the world is set up with them; the
		// view's window needs them when it is built.
		m_InterfaceFiles.insert(m_InterfaceFiles.end(),
			{"countryviews.gfx", "frontend.gfx", "countryideas.gui", "diplomacydialogs.gui", "countrydiplomacy.gui"});
		InitIds(0, 1);
		SetUpWorld(false);
		Player().GetCountry()->AddEnvoys(0, CFixedPoint(3));
		m_View = std::make_unique<CCountryDiplomacyView>(*m_Context);
	}

	void TearDown() override
	{
		m_View.reset();
		CPanelWorldFixture::TearDown();
	}

	CFixedWindow& Window() { return *m_View->GetWindow(); }
	// The search takes two steps because "actions" lies inside the nested "diplomacy" window, and
	// both names must exist.
	CFixedWindow& Actions()
	{
		auto* diplomacy = dynamic_cast<CFixedWindow*>(FindElement(Window(), "diplomacy"));
		return *dynamic_cast<CFixedWindow*>(FindElement(*diplomacy, "actions"));
	}
	std::string ActionText(const char* name) { return dynamic_cast<CTextBox*>(FindElement(Actions(), name))->GetText(); }
	CListBox& List(CFixedWindow& window, const char* name) { return *dynamic_cast<CListBox*>(FindElement(window, name)); }
	CCountry& Country(const char* tag) { return *Tag(tag).GetCountry(); }

	void Sort(const char* button) { m_View->OnSortClicked(FindElement(Window(), button)); }
	// Takes a getter as a member pointer, so one helper reads any figure, in the order the view
	// lists the countries.
	std::vector<CFixedPoint> ListedValues(CFixedPoint (CCountry::*value)() const)
	{
		std::vector<CFixedPoint> values;
		for (const CCountry* country : m_View->GetCountryList())
			values.push_back((country->*value)());
		return values;
	}
	// The text of an element of the row of that country.
	std::string RowText(const CCountry& country, const char* element)
	{
		// Rows are matched by the address of the country, not by its name. The closing "no row"
		// makes a missing row show up as a readable mismatch.
		for (CWindowHandle* row : List(Window(), "country_list").GetRows())
			if (auto* entry = dynamic_cast<CDiplomacyCountryEntry*>(row); entry->GetCountry().GetCountry() == &country)
				return dynamic_cast<CTextBox*>(FindElement(*entry->GetWindow(), element))->GetText();
		return "no row";
	}
	std::string RowRelation(const CCountry& country) { return RowText(country, "relation"); }
	// Gives null when the action rows now shown hold none of that type.
	CDiplomacyActionEntry* ActionRow(int type)
	{
		for (CDiplomacyActionEntry* entry : m_View->GetActionEntries())
			if (entry->GetAction().GetType() == type)
				return entry;
		return nullptr;
	}
	// Update follows the selection so that the action panel and its rows belong to GBR before a
	// test reads them.
	void ShowGbr()
	{
		m_View->Show();
		m_View->SelectCountry(&Country("GBR"));
		m_View->Update();
	}

	std::unique_ptr<CCountryDiplomacyView> m_View;
};
}

TEST_F(CountryDiplomacyViewTest, SortsAscendFirstAndTheSameButtonAgainReverses)
{
	m_View->Show();
	std::vector<std::string> names;
	for (const CCountry* country : m_View->GetCountryList())
		names.push_back(country->GetName());
	EXPECT_TRUE(std::is_sorted(names.begin(), names.end())) << "the first update lists by name";
	// The list box must hold one row for each country in the view's own list.
	EXPECT_EQ(static_cast<int>(names.size()), List(Window(), "country_list").GetItemCount());
	// The name sort is already in force, so this press counts as a second one and puts the former
	// last name in front.
	Sort("sort_country");
	EXPECT_EQ(m_View->GetCountryList().front()->GetName(), names.back()) << "a first press of the name sort descends";

	// The name sort was left reversed, but a new column starts ascending again.
	Sort("sort_prestige");
	std::vector<CFixedPoint> prestige = ListedValues(&CCountry::GetPrestige);
	EXPECT_TRUE(std::is_sorted(prestige.begin(), prestige.end()));
	Sort("sort_prestige");
	prestige = ListedValues(&CCountry::GetPrestige);
	// Sorted when read backwards means descending, and equal values may stand in any order.
	EXPECT_TRUE(std::is_sorted(prestige.rbegin(), prestige.rend()));
	Sort("sort_prestige");
	prestige = ListedValues(&CCountry::GetPrestige);
	EXPECT_TRUE(std::is_sorted(prestige.begin(), prestige.end()));
	Sort("sort_land");
	const std::vector<CFixedPoint> land = ListedValues(&CCountry::GetLandDominance);
	EXPECT_TRUE(std::is_sorted(land.begin(), land.end()));
	EXPECT_FALSE(m_View->IsReversed());
}

TEST_F(CountryDiplomacyViewTest, ACountryWithoutProvincesStaysListedButGivesWayToThePlayer)
{
	m_View->Show();
	CCountry& minor = Country("NAR");
	m_View->SelectCountry(&minor);
	ASSERT_EQ(m_View->GetSelectedCountry(), &minor);
	const std::size_t listed = m_View->GetCountryList().size();
	// The ids are copied, since ChangeOwner alters which provinces the country owns during the
	// loop.
	const std::vector<int> provinces = minor.GetOwnedProvinces();
	for (int id : provinces)
		Province(id).ChangeOwner(Player(), CGameState::GetInstance()->GetDate(), false);
	ASSERT_EQ(minor.GetNumOwnedProvinces(), 0);

	m_View->Refresh();
	EXPECT_EQ(m_View->GetSelectedCountry(), Player().GetCountry()) << "the player's country takes its place";
	EXPECT_EQ(m_View->GetCountryList().size(), listed) << "kept until the next sort";
	// Selecting a country without provinces must leave the current selection as it is.
	m_View->SelectCountry(&minor);
	EXPECT_EQ(m_View->GetSelectedCountry(), Player().GetCountry()) << "no longer selectable";
	// Sorting rebuilds the list, and only then does the country without provinces drop out.
	Sort("sort_country");
	EXPECT_EQ(m_View->GetCountryList().size(), listed - 1);
}

TEST_F(CountryDiplomacyViewTest, RelationsShowWholeThousandsCutTowardZeroAndTheShownCountrysOwnRowDashes)
{
	ShowGbr();
	CCountry& gbr = Country("GBR");
	CCountry& val = Country("VAL");
	EXPECT_EQ(RowRelation(gbr), "--");
	struct
	{
		// Raw -1999 is -1.999 and reads "-1", where rounding down would give "-2". Raw -999 is cut
		// to "0" without a minus sign, and 150000 reads "150".
		int raw;
		const char* shown;
	} cases[] = {{-1999, "-1"}, {999, "0"}, {-999, "0"}, {150000, "150"}};
	for (const auto& c : cases)
	{
		// The value is set on the relation VAL has to GBR, and with GBR shown it appears in the
		// row of VAL.
		val.GetRelation(gbr.GetTag().GetIndex())->SetValue(CFixedPoint::FromRaw(c.raw));
		m_View->Refresh();
		EXPECT_EQ(RowRelation(val), c.shown) << c.raw;
	}
}

// Prestige shows whole numbers cut toward zero, in the rows and for the shown country, and never "-0".
TEST_F(CountryDiplomacyViewTest, PrestigeShowsWholeNumbersWithoutANegativeZero)
{
	ShowGbr();
	CCountry& gbr = Country("GBR");
	auto* info = dynamic_cast<CTextBox*>(FindElement(Window(), "prestige"));
	ASSERT_NE(info, nullptr);
	struct
	{
		int raw;
		const char* shown;
	} cases[] = {{-500, "0"}, {-999, "0"}, {-1000, "-1"}, {-12900, "-12"}, {0, "0"}, {999, "0"}, {42900, "42"}};
	for (const auto& c : cases)
	{
		// The precise prestige is kept a hundred times finer: -12900 * 100 goes in, GetPrestige
		// gives raw -12900, or -12.9, and the view reads "-12". The assertion that follows
		// confirms this scale before any text is compared.
		gbr.SetPrecisePrestige(CFixedPoint::FromRaw(c.raw * 100));
		ASSERT_EQ(gbr.GetPrestige().GetRaw(), c.raw);
		// Selecting again and refreshing brings both places up to date, the row and the details of
		// the shown country.
		m_View->SelectCountry(&gbr);
		m_View->Refresh();
		EXPECT_EQ(RowText(gbr, "prestige"), c.shown) << c.raw;
		EXPECT_EQ(info->GetText(), c.shown) << c.raw;
	}
}

// The shown country's figures follow it as its row does: prestige lost after it was chosen shows at the next refresh.
TEST_F(CountryDiplomacyViewTest, TheShownCountrysPrestigeFollowsItsRowAtEachRefresh)
{
	m_View->Show();
	CCountry& player = *Player().GetCountry();
	// With nothing chosen yet, the view shows the player's own country.
	ASSERT_EQ(m_View->GetSelectedCountry(), &player);
	// In the finer scale this is a prestige of -46. No country is selected again afterwards, so
	// the details must pick up the change by themselves.
	player.SetPrecisePrestige(CFixedPoint::FromRaw(-46000 * 100));
	m_View->Update();
	m_View->Refresh();
	EXPECT_EQ(RowText(player, "prestige"), "-46");
	EXPECT_EQ(dynamic_cast<CTextBox*>(FindElement(Window(), "prestige"))->GetText(), "-46");
}

// The headings over the flags of the wars and of the coalition say so when there are none: a country at peace and
// in no coalition reads "At peace" and "No coalition", not "At war with" over an empty list; a country at war reads
// "At war with" over its enemies' flags, a coalition's member "Coalition" over its members'.
TEST_F(CountryDiplomacyViewTest, TheHeadingsOverEmptyListsSayThereAreNone)
{
	m_View->Show();
	const auto heading = [this](const char* name) { return dynamic_cast<CTextBox*>(FindElement(Window(), name))->GetText(); };
	// Gives two of the five countries a coalition, so that both headings over the allies come up
	// in the loop.
	CCoalition* coalition = CCoalition::CreateCoalition(Tag("GBR"), Tag("FRA"));
	ASSERT_NE(coalition, nullptr);
	int atPeace = 0;
	int atWar = 0;
	for (const char* letters : {"GBR", "FRA", "VAL", "OST", "KES"})
	{
		const CCountry& country = Country(letters);
		m_View->SelectCountry(&country);
		// A country that could not be selected would leave the headings of the one before it, so
		// the test stops here.
		ASSERT_EQ(m_View->GetSelectedCountry(), &country) << letters;
		// Peace is judged by an empty list of enemies, and the matching counter goes up by one.
		const bool peace = country.GetEnemies().empty();
		(peace ? atPeace : atWar) += 1;
		EXPECT_EQ(heading("wars_label"), Localise(peace ? "ATPEACE" : "CD_AT_WAR_WITH")) << letters;
		EXPECT_EQ(heading("allies_label"), Localise(country.GetCoalition() == nullptr ? "CD_NO_COALITION" : "CD_COALITION_MEMBERS"))
			<< letters;
	}
	// Both counters must have moved, or one of the two war headings was never checked.
	EXPECT_GT(atPeace, 0);
	EXPECT_GT(atWar, 0);
}

TEST_F(CountryDiplomacyViewTest, ANewCoalitionOfTheShownCountryIsListedAtTheNextFrame)
{
	m_View->Show();
	m_View->SelectCountry(&Country("VAL"));
	EXPECT_EQ(List(Window(), "allies").GetItemCount(), 0);
	CCoalition* coalition = CCoalition::CreateCoalition(Tag("GBR"), Tag("FRA"));
	ASSERT_NE(coalition, nullptr);
	// VAL joins while it is already the shown country. Nothing selects it again, so Update alone
	// has to notice.
	coalition->AddMember(Tag("VAL"));
	m_View->Update();
	// The list counts the whole coalition, including the shown country itself.
	EXPECT_EQ(List(Window(), "allies").GetItemCount(), coalition->GetNumMembers());
}

TEST_F(CountryDiplomacyViewTest, AWrappedStatusLineKeepsTheColourOfTheLastCodedLine)
{
	// \xA7 and the letter after it form a colour code. "Ostmark" has none and takes the W of the
	// line above; "and Kessaly" takes the Y that replaced it. A line with its own code stays as it
	// is.
	const std::vector<std::string> lines = {"\xA7WAt war with Valdoria and", "Ostmark", "\xA7YTruce with Mirrow",
		"and Kessaly", "\xA7WGuaranteed by Torvane"};
	const std::vector<std::string> expected = {"\xA7WAt war with Valdoria and", "\xA7WOstmark", "\xA7YTruce with Mirrow",
		"\xA7Y"
		"and Kessaly",
		"\xA7WGuaranteed by Torvane"};
	EXPECT_EQ(CCountryDiplomacyView::CarryStatusColours(lines), expected);
	// With no code before it, a line is returned unchanged.
	EXPECT_EQ(CCountryDiplomacyView::CarryStatusColours({"plain"}), std::vector<std::string>{"plain"});
}

TEST_F(CountryDiplomacyViewTest, TheChanceKeyFollowsTheAcceptance)
{
	// The cases sit on the edges of the bands: 19 is still very unlikely and 20 already unlikely,
	// so each bound belongs to the higher band. Zero and below count as impossible, and 1 is the
	// first value with a chance.
	struct
	{
		int acceptance;
		const char* key;
	} cases[] = {{-5, "DIPCHANCE_IMPOSSIBLE"}, {0, "DIPCHANCE_IMPOSSIBLE"}, {1, "DIPCHANCE_VUNLIKELY"},
		{19, "DIPCHANCE_VUNLIKELY"}, {20, "DIPCHANCE_UNLIKELY"}, {39, "DIPCHANCE_UNLIKELY"}, {40, "DIPCHANCE_MAYBE"},
		{60, "DIPCHANCE_LIKELY"}, {79, "DIPCHANCE_LIKELY"}, {80, "DIPCHANCE_VLIKELY"}, {100, "DIPCHANCE_VLIKELY"}};
	for (const auto& c : cases)
		EXPECT_STREQ(CCountryDiplomacyView::GetChanceKey(c.acceptance), c.key) << c.acceptance;
}

TEST_F(CountryDiplomacyViewTest, ThePlayersOwnCountryHasNoActions)
{
	ShowGbr();
	// Actions must be there for GBR first, so that their absence below comes from choosing the
	// player's own country.
	EXPECT_TRUE(Actions().IsVisible());
	EXPECT_FALSE(m_View->GetActionEntries().empty());
	m_View->SelectCountry(Player().GetCountry());
	m_View->Update();
	EXPECT_FALSE(Actions().IsVisible());
	EXPECT_TRUE(m_View->GetActionEntries().empty());
}

TEST_F(CountryDiplomacyViewTest, UnchangedActionsKeepTheirRowsAndADiplomatOnHisWayDisablesThem)
{
	ShowGbr();
	// A copy of the row pointers: the later comparison checks that the very same row objects
	// remain, not just rows that look alike.
	const std::vector<CDiplomacyActionEntry*> before = m_View->GetActionEntries();
	ASSERT_TRUE(std::any_of(before.begin(), before.end(), [](const CDiplomacyActionEntry* entry) {
		return entry->IsButtonEnabled();
	}));
	// The return is set to the current date, which still counts as being on his way.
	Player().GetCountry()->SetDiplomatReturn(Tag("GBR").GetIndex(), CGameState::GetInstance()->GetDate());
	m_View->Update();
	EXPECT_EQ(m_View->GetActionEntries(), before) << "the same actions keep their rows";
	for (const CDiplomacyActionEntry* entry : m_View->GetActionEntries())
		EXPECT_FALSE(entry->IsButtonEnabled()) << entry->GetAction().GetNameKey();
}

TEST_F(CountryDiplomacyViewTest, ARowClickMakesAFreshPendingActionWithItsChance)
{
	ShowGbr();
	CDiplomacyActionEntry* insult = ActionRow(KEYWORD_INSULTACTION);
	ASSERT_NE(insult, nullptr);
	insult->OnClicked();
	const CDiplomaticAction* first = m_View->GetPendingAction();
	ASSERT_NE(first, nullptr);
	EXPECT_EQ(first->GetType(), KEYWORD_INSULTACTION);
	EXPECT_EQ(ActionText("description"), first->GetDescription());
	// Only an action that needs an answer has a chance worked out from its acceptance; the others
	// read as automatic.
	const char* chance = first->NeedsAnswer() ? CCountryDiplomacyView::GetChanceKey(first->GetAcceptance()) : "DIPCHANCE_AUTOMATIC";
	EXPECT_EQ(ActionText("chance"), Localise(chance));
	// The second click replaces the pending action, so the pointer in first is not used after
	// this.
	insult->OnClicked();
	EXPECT_NE(m_View->GetPendingAction(), nullptr);
	EXPECT_NE(m_View->GetPendingAction(), &insult->GetAction()) << "the row keeps its own copy";
}

TEST_F(CountryDiplomacyViewTest, TheChosenArmyStaysChosenUntilTheRowIsClickedAgain)
{
	// Two armies are needed, one to choose and one to show the frame of a row not chosen.
	for (const char* name : {"First", "Second"})
		RaiseUnit<CArmy>(*Player().GetCountry(), Province(PROVINCE), {"line"}, name);
	ShowGbr();
	CDiplomacyActionEntry* send = ActionRow(KEYWORD_SEND_EXPEDITIONARY_FORCE);
	ASSERT_NE(send, nullptr);
	send->OnClicked();
	// The armies are listed at the Update after the click, so the list is read only afterwards.
	m_View->Update();
	CListBox& armies = List(Actions(), "list");
	ASSERT_GT(armies.GetItemCount(), 0) << "the player's armies are offered";
	auto* row = dynamic_cast<CDiplomacyUnitEntry*>(armies.GetRows().front());
	m_View->OnUnitClicked(FindElement(*row->GetWindow(), "unit_button"));
	EXPECT_EQ(m_View->GetPendingUnit(), row->GetUnit());
	// The cast is valid because the pending action came from the row of that type, and the army
	// must have reached the action as well as the view.
	EXPECT_EQ(static_cast<const CExpeditionaryForceAction*>(m_View->GetPendingAction())->FindUnit(), row->GetUnit());
	// Two updates in a row show that the choice outlasts more than one frame.
	m_View->Update();
	m_View->Update();
	// The rows are fetched again after the updates. Frame 2 marks the chosen army, frame 1 the
	// other.
	EXPECT_EQ(dynamic_cast<CDiplomacyUnitEntry*>(armies.GetRows().front())->GetFrame(), 2);
	ASSERT_GE(armies.GetItemCount(), 2);
	EXPECT_EQ(dynamic_cast<CDiplomacyUnitEntry*>(armies.GetRows()[1])->GetFrame(), 1);
	send->OnClicked();
	EXPECT_EQ(m_View->GetPendingUnit(), nullptr) << "a fresh action has no army";
}

TEST_F(CountryDiplomacyViewTest, SendPostsTheActionAndTheDescriptionSaysSoUntilTheNextRowClick)
{
	ShowGbr();
	CDiplomacyActionEntry* insult = ActionRow(KEYWORD_INSULTACTION);
	ASSERT_NE(insult, nullptr);
	insult->OnClicked();
	m_View->OnSend();
	ASSERT_EQ(m_Context->m_Posted.size(), 1U);
	// Sending clears the pending action, which is what makes the second OnSend below do nothing.
	EXPECT_EQ(m_View->GetPendingAction(), nullptr);
	const std::string sent = ActionText("description");
	EXPECT_NE(sent.find(Country("GBR").GetName()), std::string::npos) << sent;
	// An Update with nothing pending must leave the message about the sent action in place.
	m_View->Update();
	EXPECT_EQ(ActionText("description"), sent);
	m_View->OnSend();
	EXPECT_EQ(m_Context->m_Posted.size(), 1U) << "nothing pending, nothing sent";
	// The row is looked up again, and its click replaces the sent message with the description of
	// a new action.
	ActionRow(KEYWORD_INSULTACTION)->OnClicked();
	EXPECT_NE(ActionText("description"), sent);
}

TEST_F(CountryDiplomacyViewTest, StartingWarSubsidiesOpensTheDialogAndKeepsTheActionPending)
{
	const CWarSubsidyAction* handed = nullptr;
	// The maker is set before the click that calls it. It returns a plain dialog and notes the
	// address of the action it was handed.
	m_View->SetSubsidyDialogMaker([&handed](CViewContext& context, const CWarSubsidyAction& action, CView&) {
		handed = &action;
		return std::make_unique<CDialog>(context, "DefaultDialog");
	});
	ShowGbr();
	CDiplomacyActionEntry* subsidy = ActionRow(KEYWORD_WARSUBSIDY);
	ASSERT_NE(subsidy, nullptr);
	ASSERT_TRUE(subsidy->GetAction().GetValue());
	subsidy->OnClicked();
	// Equal addresses mean the dialog works on the pending action itself, not on a copy.
	EXPECT_EQ(handed, m_View->GetPendingAction());
	EXPECT_EQ(m_Context->GetPopups().size(), 1U);
	// Opening the dialog alone must not post anything.
	EXPECT_TRUE(m_Context->m_Posted.empty());
}

TEST_F(CountryDiplomacyViewTest, TooltipsNameTheRelationsTheRowsAndTheActions)
{
	ShowGbr();
	const CCountry& gbr = Country("GBR");
	// Uses the view's own whole-number helper, so the name and the number in brackets can be
	// compared exactly.
	const int relation = CCountryDiplomacyView::WholeRelation(gbr, *Player().GetCountry());
	const CTooltipInfo name = m_View->GetTooltip(*FindElement(Window(), "country_name"));
	EXPECT_EQ(name.text, gbr.GetName() + " (" + std::to_string(relation) + ")");
	EXPECT_NE(name.description.find(Localise("RELATION_CHANGE_VALUE")), std::string::npos) << name.description;

	CDiplomacyActionEntry* insult = ActionRow(KEYWORD_INSULTACTION);
	ASSERT_NE(insult, nullptr);
	const CTooltipInfo row = m_View->GetTooltip(*FindElement(*insult->GetWindow(), "button"));
	EXPECT_EQ(row.text, insult->GetAction().GetTooltip() + "\n");

	// Whichever country comes first in the list, the tooltip of its relation must name GBR, the
	// country shown.
	auto* first = dynamic_cast<CDiplomacyCountryEntry*>(List(Window(), "country_list").GetRows().front());
	const CTooltipInfo relationTip = m_View->GetTooltip(*FindElement(*first->GetWindow(), "relation"));
	EXPECT_NE(relationTip.text.find(gbr.GetName()), std::string::npos) << relationTip.text;
	EXPECT_EQ(m_View->GetTooltip(*FindElement(Window(), "sort_land")).text, "");
	EXPECT_EQ(m_View->GetTooltip(*FindElement(Actions(), "send")).text, "") << "nothing pending";
}

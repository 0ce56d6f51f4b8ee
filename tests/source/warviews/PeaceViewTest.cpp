/*
 * Plays FRA in a war with GBR through the peace view and checks the terms it composes, what its
 * window shows and the action it posts. Most tests call the view's handlers directly: SetOpponent
 * and Open, then OnDemand or OnOffer for the terms, then changes to the offer, and Update to bring
 * texts, buttons and locks in line with it. What is sent lands in the test context's list of
 * posted commands, where PostedPeace reads it back. Treasuries, owners and controllers are set on
 * the shared game state, so a test that depends on them changes them before the step that reads
 * them.
 */
#include "WarPeaceWorld.h"

#include "diplomacy/DiplomaticActionCommand.h"
#include "diplomacy/PeaceTermCost.h"
#include "diplomacy/RequestPeaceAction.h"
#include "dialogs/Dialog.h"
#include "gui/CheckBox.h"
#include "gui/GuiControl.h"
#include "gui/Icon.h"
#include "map/CityConnectionDatabase.h"
#include "map/Continent.h"
#include "map/Province.h"
#include "map/ProvinceGroup.h"
#include "rules/Localise.h"
#include "script/Keywords.h"
#include "warviews/ColorPeaceMap.h"
#include "warviews/PeaceConfirmDialog.h"
#include "warviews/PeaceEntry.h"
#include "warviews/PeaceView.h"
#include "warviews/PeaceViewRules.h"

class PeaceViewTest : public CWarPeaceWorldFixture
{
protected:
	void SetUp() override
	{
		SetUpWarWorld();
		// A fatal failure inside the helper leaves only the helper, so it has to be asked for here
		// before the view is built on a half-made world.
		if (HasFatalFailure())
			return;
		m_View = std::make_unique<CPeaceView>(*m_Context);
	}

	void TearDown() override
	{
		// The view was built on the fixture's context, so it goes before the base class takes its
		// world down.
		m_View.reset();
		CWarPeaceWorldFixture::TearDown();
	}

	void OpenAgainst(const char* opponent)
	{
		// The opponent comes first, since Open fills the window's texts for the war with that
		// country.
		m_View->SetOpponent(Tag(opponent));
		m_View->Open();
	}

	// The GBR provinces that FRA's troops hold, as the war's occupation would leave them.
	std::vector<int> OccupyCitiesOf(const char* owner, int count)
	{
		// Takes the first cities in the order the owner lists them and returns fewer than asked if
		// there are not enough. Only the controller changes, so they remain the owner's provinces.
		std::vector<int> taken;
		for (int id : Tag(owner).GetCountry()->GetOwnedProvinces())
			if (Province(id).IsCity() && static_cast<int>(taken.size()) < count)
			{
				Province(id).SetController(Tag("FRA"), CGameState::GetInstance()->GetDate(), false);
				taken.push_back(id);
			}
		return taken;
	}

	bool IsDisabled(const CFixedWindow& window, const char* name) const
	{
		// A name that is not found, or an element that is no control, counts as disabled. A result
		// of false therefore also shows that the control exists.
		const auto* control = dynamic_cast<const CGuiControl*>(FindElement(window, name));
		return control == nullptr || control->IsDisabled();
	}

	const CRequestPeaceAction& PostedPeace() const
	{
		// This has to be an EXPECT, as ASSERT cannot be used in a function that returns a value.
		// The casts below are to references, so an order of another type throws and fails the
		// test. The result refers into the posted list and lives as long as that command does.
		EXPECT_EQ(m_Context->m_Posted.size(), 1u);
		const auto& command = dynamic_cast<const CDiplomaticActionCommand&>(*m_Context->m_Posted.front());
		return dynamic_cast<const CRequestPeaceAction&>(command.GetAction());
	}

	CPeaceEntry* EntryOf(int term) const
	{
		// Searches the entries the view lists at the moment, so the category that holds the term
		// must be open. The entry stays the view's, and null means the term is not listed.
		for (CPeaceEntry* entry : m_View->GetEntries())
			if (entry->GetTerm() == term)
				return entry;
		return nullptr;
	}

	CPeaceEntry* EntryOfProvince(int id) const
	{
		// Terms that are not about a province have none, hence the null test before the id is
		// compared.
		for (CPeaceEntry* entry : m_View->GetEntries())
			if (entry->GetProvince() != nullptr && entry->GetProvince()->GetId() == id)
				return entry;
		return nullptr;
	}

	// What FRA may demand of GBR.
	std::vector<int> Demandable()
	{
		// Asks an offer of its own rather than the view's, so it also works before the view is
		// opened.
		CPeaceOffer demand;
		demand.SetDemand(true);
		std::vector<int> demandable;
		demand.GetDemandableProvinces(Player(), Tag("GBR"), demandable);
		return demandable;
	}

	// The summary the window shows, its rows joined, without blanks: the wrap takes the blank where it breaks.
	std::string Summary() const
	{
		std::string joined;
		for (const CFixedWindow* row : RowsOf(*m_View->GetPeaceWindow(), "desc"))
			joined += TextOf(*row, "text");
		return Squeezed(joined);
	}
	static std::string Squeezed(std::string text)
	{
		std::erase(text, ' ');
		return text;
	}
	std::unique_ptr<CPeaceView> m_View;
};

TEST(PeaceSituation, TheScoreRowIsHalvedAgainstAnUnbrokenOpponent)
{
	// At capacity 100 a positive score is halved before its row is chosen, and the NOT_BROKEN text
	// follows: 100 counts as 50 and reads PO_PD_40. At capacity 99 the same 100 stays whole and
	// reads PO_PD_70. Scores of 0 and below get no such text even at capacity 100.
	struct
	{
		int score;
		int capacity;
		const char* key;
		bool notBroken;
	} cases[] = {{100, 100, "PO_PD_40", true}, {100, 99, "PO_PD_70", false}, {15, 100, "PO_PD_NEG_5", true}, {0, 100, "PO_PD_NEG_5", false},
		{-100, 100, "PO_PD_NEG_100", false}, {-99, 100, "PO_PD_NEG_99", false}, {39, 50, "PO_PD_10", false}};
	for (const auto& c : cases)
		EXPECT_EQ(PeaceSituationText(c.score, false, c.capacity, "x"), Localise(c.key) + (c.notBroken ? Localise("NOT_BROKEN") : ""))
			<< c.score;
}

TEST_F(PeaceViewTest, OpeningWithoutAWarLeavesTheTexts)
{
	OpenAgainst("GBR");
	const std::string desc = TextOf(*m_View->GetPrePeaceWindow(), "desc");
	EXPECT_NE(desc.find(Localise("PO_WELEAD")), std::string::npos);
	// The second opening only means something if FRA has no war with OST. The text must then still
	// be the one written for GBR, though the view is open.
	ASSERT_EQ(Tag("FRA").GetCountry()->GetWarWith(Tag("OST")), nullptr);
	OpenAgainst("OST");
	EXPECT_EQ(TextOf(*m_View->GetPrePeaceWindow(), "desc"), desc);
	EXPECT_TRUE(m_View->IsOpen());
}

TEST_F(PeaceViewTest, WithoutDemandableProvincesTheTermsOpenOnTreaties)
{
	// What FRA's side would give GBR's goes back to hands that make nothing of it demandable.
	CPeaceOffer probe;
	std::vector<int> demandable;
	probe.GetDemandableProvinces(Tag("FRA"), Tag("GBR"), demandable);
	// The list was collected beforehand because each change of controller alters what the offer
	// would find. Owners stay as they are: FRA's own provinces pass to VAL's control, all others
	// to FRA's.
	for (int id : demandable)
		Province(id).SetController(Tag(Province(id).GetOwner() == Tag("FRA") ? "VAL" : "FRA"), CGameState::GetInstance()->GetDate(), false);
	OpenAgainst("GBR");
	m_View->OnOffer();
	const CFixedWindow& window = *m_View->GetPeaceWindow();
	// With no province to cede, the view falls back to the category of other terms and greys out
	// the cession button and its icon.
	EXPECT_EQ(m_View->GetSelectedCategory(), m_View->GetCategoryButton(CPeaceView::CATEGORY_OTHER));
	EXPECT_TRUE(IsDisabled(window, "secede_provinces"));
	EXPECT_EQ(dynamic_cast<const CIcon*>(FindElement(window, "peace_icon_cede"))->GetFrame(), 3);
	EXPECT_TRUE(window.IsVisible());
	EXPECT_FALSE(m_View->GetPrePeaceWindow()->IsVisible());
	EXPECT_TRUE(m_Context->IsPeaceMapMode());
}

TEST_F(PeaceViewTest, ASecondClickOnTheCategoryKeepsTheList)
{
	OpenAgainst("GBR");
	m_View->OnDemand();
	const std::vector<CPeaceEntry*> before = m_View->GetEntries();
	ASSERT_FALSE(before.empty());
	// The comparison below is of pointers, so it fails if the click rebuilt the entries, even with
	// the same terms. The cast is needed because the accessor returns a const object and OnTab
	// takes a mutable one.
	m_View->OnTab(const_cast<CGuiObject*>(m_View->GetSelectedCategory()));
	EXPECT_EQ(m_View->GetEntries(), before);
}

TEST_F(PeaceViewTest, TheCapitalIsTakenOnlyAlone)
{
	const CCountry& owner = *Tag("GBR").GetCountry();
	const CProvince& capital = Province(owner.GetCapital());
	// Any province besides the capital will do; the loop simply ends on the last one.
	const CProvince* other = nullptr;
	for (int id : owner.GetOwnedProvinces())
		if (id != capital.GetId())
			other = &Province(id);
	ASSERT_NE(other, nullptr);
	CPeaceOffer offer;
	// An empty offer locks neither. A capital in the offer locks the others but not itself, so
	// that it can be taken out again, and any other province in it locks the capital.
	EXPECT_FALSE(IsPeaceProvinceLocked(offer, capital));
	EXPECT_FALSE(IsPeaceProvinceLocked(offer, *other));
	offer.AddProvince(capital.GetId());
	EXPECT_FALSE(IsPeaceProvinceLocked(offer, capital));
	EXPECT_TRUE(IsPeaceProvinceLocked(offer, *other));
	offer.RemoveProvince(capital.GetId());
	offer.AddProvince(other->GetId());
	EXPECT_TRUE(IsPeaceProvinceLocked(offer, capital));
}

TEST_F(PeaceViewTest, AMapClickObeysTheCapitalLock)
{
	OpenAgainst("GBR");
	m_View->OnDemand();
	std::vector<int> demandable;
	m_View->GetOffer().GetDemandableProvinces(Player(), Tag("GBR"), demandable);
	ASSERT_FALSE(demandable.empty());
	const CProvince& target = Province(demandable.front());
	m_View->ToggleProvince(&target);
	EXPECT_TRUE(m_View->GetOffer().HasProvince(target.GetId()));
	m_View->ToggleProvince(&target);
	EXPECT_FALSE(m_View->GetOffer().HasProvince(target.GetId()));
	const int capital = target.GetOwner().GetCountry()->GetCapital();
	// If the target is itself the capital, there is no second province for the lock to refuse.
	if (capital == target.GetId())
		GTEST_SKIP() << "the demandable province is its owner's capital";
	// The capital goes straight into the offer, past the view, so that the click on the target is
	// the only thing under test.
	m_View->GetOffer().AddProvince(capital);
	m_View->ToggleProvince(&target);
	EXPECT_FALSE(m_View->GetOffer().HasProvince(target.GetId()));
}

TEST_F(PeaceViewTest, MoneyStepsStopAtThePayersTreasury)
{
	// Raw values are thousandths, so this is 130.9, of which 130 can be offered. From 100 one step
	// gives 125, and the larger step is held at 130. Going down, 10 less a step of 25 would be
	// negative and is held at 0.
	Tag("FRA").GetCountry()->SetTreasury(CFixedPoint::FromRaw(130900));
	OpenAgainst("GBR");
	m_View->OnOffer();
	m_View->GetOffer().SetTreasury(100);
	m_View->OnIncreaseMoney(nullptr);
	EXPECT_EQ(m_View->GetOffer().GetTreasury(), 125);
	m_View->OnIncreaseMoneyMore(nullptr);
	EXPECT_EQ(m_View->GetOffer().GetTreasury(), 130);
	m_View->GetOffer().SetTreasury(10);
	m_View->OnDecreaseMoney(nullptr);
	EXPECT_EQ(m_View->GetOffer().GetTreasury(), 0);
}

TEST_F(PeaceViewTest, SendNeedsATermAndConcessionGivesWayToOtherTerms)
{
	OpenAgainst("GBR");
	m_View->OnOffer();
	// The concession is listed under the other terms, so that category has to be open before its
	// entry can be looked up.
	m_View->OnTab(m_View->GetCategoryButton(CPeaceView::CATEGORY_OTHER));
	m_View->Update();
	const CFixedWindow& window = *m_View->GetPeaceWindow();
	EXPECT_TRUE(IsDisabled(window, "send"));
	CPeaceEntry* concede = EntryOf(KEYWORD_PO_CONCEDE_DEFEAT);
	ASSERT_NE(concede, nullptr);
	concede->GetBox()->Check();
	EXPECT_TRUE(m_View->GetOffer().IsConcede());
	m_View->Update();
	EXPECT_FALSE(IsDisabled(window, "send"));
	// Without money in FRA's treasury the step below would be held at 0 and there would be no
	// second term to push the concession out.
	Tag("FRA").GetCountry()->SetTreasury(CFixedPoint(1000));
	m_View->OnIncreaseMoney(nullptr);
	m_View->Update();
	// A concession stands only by itself: the money clears it from the offer and locks its entry.
	// The entry found earlier is still used here, so Update has to keep the list's entries alive.
	EXPECT_FALSE(m_View->GetOffer().IsConcede());
	EXPECT_TRUE(concede->IsLocked());
}

TEST_F(PeaceViewTest, SendPostsTheOfferAndCloses)
{
	Tag("FRA").GetCountry()->SetTreasury(CFixedPoint(1000));
	OpenAgainst("GBR");
	m_View->OnOffer();
	m_View->OnIncreaseMoney(nullptr);
	m_View->Update();
	m_View->OnSend();
	const CRequestPeaceAction& peace = PostedPeace();
	EXPECT_FALSE(peace.GetTerms().IsDemand());
	EXPECT_EQ(peace.GetTerms().GetTreasury(), 25);
	EXPECT_FALSE(m_View->IsOpen());
}

TEST_F(PeaceViewTest, AnnexationKeepsTheTermsHeld)
{
	Tag("FRA").GetCountry()->SetTreasury(CFixedPoint(1000));
	OpenAgainst("GBR");
	m_View->OnOffer();
	m_View->OnIncreaseMoney(nullptr);
	// Going back from the terms does not empty the offer. The annexation is then posted as a
	// demand although the terms were begun as an offer, and still carries the 25.
	m_View->OnCancel();
	m_View->OnAnnex();
	const CPeaceOffer& terms = PostedPeace().GetTerms();
	EXPECT_TRUE(terms.IsAnnex());
	EXPECT_TRUE(terms.IsDemand());
	EXPECT_EQ(terms.GetTreasury(), 25);
}

TEST_F(PeaceViewTest, WhitePeaceIsAskedThenSentAsADemand)
{
	OpenAgainst("GBR");
	m_View->Update();
	m_View->OnWhitePeace();
	// The button only asks. Nothing may be posted until the dialog is agreed to, which then sends
	// the terms and closes the view.
	ASSERT_EQ(m_Context->GetPopups().size(), 1u);
	EXPECT_TRUE(m_Context->m_Posted.empty());
	dynamic_cast<CPeaceConfirmDialog&>(*m_Context->GetPopups().front()).OnAgree();
	const CPeaceOffer& terms = PostedPeace().GetTerms();
	EXPECT_TRUE(terms.IsDemand());
	EXPECT_TRUE(terms.IsWhitePeace(false));
	EXPECT_FALSE(m_View->IsOpen());
}

TEST_F(PeaceViewTest, TheDescriptionIsCutIntoOneTextPerLine)
{
	Tag("FRA").GetCountry()->SetTreasury(CFixedPoint(1000));
	OpenAgainst("GBR");
	m_View->OnOffer();
	m_View->OnIncreaseMoney(nullptr);
	m_View->Update();
	const auto* desc = dynamic_cast<const CListBox*>(FindElement(*m_View->GetPeaceWindow(), "desc"));
	ASSERT_NE(desc, nullptr);
	const std::string description = m_View->GetOffer().GetDescription(m_View->GetReceiver(), m_View->GetGiver(), true);
	ASSERT_GE(desc->GetRows().size(), 1u);
	std::string joined;
	for (const CWindowHandle* row : desc->GetRows())
		joined += TextOf(*row->GetWindow(), "text");
	EXPECT_GT(desc->GetRows().size(), 1u) << description;
	// The wrap drops the blank at which it breaks, so the joined rows may be shorter than the
	// description but never longer.
	EXPECT_LE(joined.size(), description.size());
}

TEST_F(PeaceViewTest, TheWarEndingClosesTheView)
{
	OpenAgainst("GBR");
	m_View->OnDemand();
	// The war itself is left running; changing the player to OST is what takes it away from the
	// view. The next Update then closes the view, leaves the peace map mode and sends nothing.
	CGameState::GetInstance()->SetPlayerTag(Tag("OST"));
	m_View->Update();
	EXPECT_FALSE(m_View->IsOpen());
	EXPECT_FALSE(m_Context->IsPeaceMapMode());
	EXPECT_TRUE(m_Context->m_Posted.empty());
}

// A demanded city takes along the provinces of its group that the enemy's side owns, at no cost of their own: the
// summary says which and why, and the tooltip and the map show the same. A province of the group that another country
// owns stays with it and is named nowhere.
TEST_F(PeaceViewTest, ACityTakesAlongOnlyItsGroupsProvincesOfTheEnemySide)
{
	const std::vector<CCountryTag>& enemies = StraitsWar()->GetDefenders();
	// Looks up the owner on each call, so the answer follows any later change of hands.
	const auto enemyOwns = [&enemies](int id) { return CWar::IsOnSide(enemies, CGameState::GetInstance()->GetProvince(id)->GetOwner()); };
	const CCountry& owner = *Tag("GBR").GetCountry();
	int city = -1;
	std::vector<int> members;
	for (int id : owner.GetOwnedProvinces())
	{
		// The capital is passed over because it can only be taken alone. A province without a
		// group gives null and so an empty list of members.
		const CProvinceGroup* group = id != owner.GetCapital() ? CCityConnectionDatabase::GetInstance()->FindGroup(id) : nullptr;
		members.clear();
		for (int member : group != nullptr ? group->GetMembers() : std::vector<int>())
			if (enemyOwns(member))
				members.push_back(member);
		// Two are needed: one is handed to OST below, and at least one must remain to go along
		// with the city.
		if (members.size() >= 2)
		{
			city = id;
			break;
		}
	}
	ASSERT_GE(city, 0) << "an enemy city whose group holds two more of the enemy's provinces";
	const int lost = members.back();
	members.pop_back();
	// Done after the search, as it changes who owns what the loop walks through. The city then
	// gets FRA as its controller so that it can be demanded.
	Province(lost).ChangeOwner(Tag("OST"), CGameState::GetInstance()->GetDate(), false);
	Province(city).SetController(Tag("FRA"), CGameState::GetInstance()->GetDate(), false);

	OpenAgainst("GBR");
	m_View->OnDemand();
	m_View->ToggleProvince(&Province(city));
	m_View->Update();
	const std::string summary = Summary();
	// The summary is expected to name the city first and then the remaining members in the group's
	// own order.
	std::vector<int> ceded{city};
	ceded.insert(ceded.end(), members.begin(), members.end());
	EXPECT_NE(summary.find(Squeezed(FormatProvinceList(ceded) + ".")), std::string::npos) << summary;
	EXPECT_NE(summary.find(Squeezed(Localise2("PEACE_GROUP_GOES_WITH", "CITY", FormatProvinceList({city}), "WHAT", FormatProvinceList(members)))),
		std::string::npos)
		<< summary;
	EXPECT_EQ(summary.find(Squeezed(FormatProvinceList({lost}))), std::string::npos) << summary;

	const CPeaceEntry* entry = EntryOfProvince(city);
	ASSERT_NE(entry, nullptr);
	const std::string tooltip = entry->GetTooltip(*entry->GetWindow()).text;
	EXPECT_EQ(tooltip.find(FormatProvinceList({lost})), std::string::npos) << tooltip;
	EXPECT_NE(tooltip.find(Province(members.front()).GetName()), std::string::npos) << tooltip;

	// Four bytes for each province, all zero at first. The fourth byte of a record tells whether
	// the view coloured it: 255 for the member that goes along, 0 for the one OST now owns.
	std::vector<std::uint8_t> colours(4 * CGameState::GetInstance()->GetProvinces().size(), 0);
	m_View->ColorMap(colours.data(), CGameState::GetInstance()->GetProvinces().size(), false);
	EXPECT_EQ(colours[4 * static_cast<std::size_t>(members.front()) + 3], 255) << "marked as demanded";
	EXPECT_EQ(colours[4 * static_cast<std::size_t>(lost) + 3], 0) << "left as it was";
}

// The list shows each term's cost cut to a whole percent while the total adds the exact costs: where the two
// disagree, the summary gives the exact costs.
TEST_F(PeaceViewTest, TheSummarySaysHowTheCostAddsUp)
{
	OccupyCitiesOf("GBR", 8);
	OpenAgainst("GBR");
	m_View->OnDemand();
	const auto exact = [this](int id) { return GetPeaceTermCost(Player(), KEYWORD_PO_DEMAND_PROVINCES, Tag("GBR"), CCountryTag(), 0, id); };
	const std::vector<int> demandable = Demandable();
	std::vector<int> chosen;
	for (std::size_t first = 0; first < demandable.size() && chosen.empty(); ++first)
		for (std::size_t second = first + 1; second < demandable.size() && chosen.empty(); ++second)
		{
			// Costs are in thousandths. Two of 1600 are listed as 1 and 1, which makes 2, while
			// their sum of 3200 rounds to 3, so such a pair would be chosen. Both loops end once a
			// pair is found.
			const CFixedPoint sum = exact(demandable[first]) + exact(demandable[second]);
			const int shown = exact(demandable[first]).GetRaw() / 1000 + exact(demandable[second]).GetRaw() / 1000;
			if ((sum.GetRaw() + 500) / 1000 != shown)
				chosen = {demandable[first], demandable[second]};
		}
	ASSERT_EQ(chosen.size(), 2u) << "two provinces whose whole percents do not add up";

	m_View->ToggleProvince(&Province(chosen[0]));
	m_View->Update();
	EXPECT_EQ(Summary().find(Squeezed("Cost:")), std::string::npos) << "one term adds up by itself";
	m_View->ToggleProvince(&Province(chosen[1]));
	m_View->Update();
	const std::string total = TextOf(*m_View->GetPeaceWindow(), "offer_score");
	const std::string costs = FixedPointToDisplayString(exact(chosen[0]), 1) + " + " + FixedPointToDisplayString(exact(chosen[1]), 1);
	EXPECT_NE(Summary().find(Squeezed(Localise2("PEACE_COST_ADDS_UP", "COSTS", costs, "TOTAL", total))), std::string::npos)
		<< Summary();
}

// A province's tooltip names its continent by the continent's text, never by its key.
TEST_F(PeaceViewTest, AProvinceTooltipNamesItsContinent)
{
	OpenAgainst("GBR");
	m_View->OnDemand();
	const CPeaceEntry* entry = nullptr;
	for (const CPeaceEntry* candidate : m_View->GetEntries())
		if (candidate->GetProvince() != nullptr && candidate->GetProvince()->GetContinent() != nullptr)
			entry = candidate;
	ASSERT_NE(entry, nullptr);
	const std::string key = entry->GetProvince()->GetContinent()->GetName();
	// If the key had no text of its own, it would be returned unchanged and the check below could
	// not tell the name from the key.
	ASSERT_NE(LocaliseKey(key), key);
	const std::string delayed = entry->GetTooltip(*entry->GetWindow()).description;
	// Searching backwards from position 0 can only match at the start, so the continent has to be
	// the first line.
	EXPECT_EQ(delayed.rfind(LocaliseKey(key) + "\n", 0), 0u) << delayed;
}

// A ticked province that changes hands while the terms are composed leaves the offer and the summary, and the
// terms sent do not hold it.
TEST_F(PeaceViewTest, ATickedProvinceThatChangesHandsLeavesTheTerms)
{
	std::vector<int> chosen;
	// Capitals are left out because one in the offer would lock the other province. Two are taken
	// so that one can change hands and the other still makes an offer to send.
	for (int id : Demandable())
		if (id != Province(id).GetOwner().GetCountry()->GetCapital() && chosen.size() < 2)
			chosen.push_back(id);
	ASSERT_EQ(chosen.size(), 2u);
	OpenAgainst("GBR");
	m_View->OnDemand();
	for (int id : chosen)
		m_View->ToggleProvince(&Province(id));
	m_View->Update();
	// The name has to be in the summary first, or its absence after the change of owner would
	// prove nothing.
	ASSERT_NE(Summary().find(Squeezed(Province(chosen[0]).GetName())), std::string::npos) << Summary();

	Province(chosen[0]).ChangeOwner(Tag("OST"), CGameState::GetInstance()->GetDate(), false);
	// Update is what drops the lost province from the offer, so it has to run between the change
	// of owner and the sending.
	m_View->Update();
	EXPECT_FALSE(m_View->GetOffer().HasProvince(chosen[0]));
	EXPECT_EQ(Summary().find(Squeezed(Province(chosen[0]).GetName())), std::string::npos) << Summary();
	m_View->OnSend();
	EXPECT_EQ(PostedPeace().GetTerms().GetProvinces(), std::vector<int>{chosen[1]});
}

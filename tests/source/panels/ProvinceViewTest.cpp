// The province panel's rules: which terrain picture it shows, which page it opens on, the build buttons, the name
// it posts, the core shields, the fort level and the rally-point boxes.

#include "PanelWorldFixture.h"

#include "country/ChangeProvinceNameCommand.h"
#include "country/ConstructBuildingCommand.h"
#include "country/Country.h"
#include "country/SetRallyPointCommand.h"
#include "gui/CheckBox.h"
#include "gui/EditBox.h"
#include "gui/FixedWindow.h"
#include "gui/GuiControl.h"
#include "map/Province.h"
#include "map/TerrainShareText.h"
#include "panels/ProvinceInfoView.h"
#include "panels/ProvinceView.h"
#include "panels/ViewHelpers.h"
#include "rules/Building.h"
#include "rules/BuildingDatabase.h"
#include "MemoryWriter.h"
#include "network/CommandStream.h"

namespace
{
// A test shows a province with Show, works the view as a player would, and then reads the controls
// or the commands collected in m_Context->m_Posted. Posted commands are kept and not executed, so
// the world stays as it was and whatever the panel shows after a click is its own doing. A test
// that needs a changed world alters the province or country directly, or executes a command
// itself, and then calls Show or Update.
class ProvinceViewTest : public CPanelWorldFixture
{
protected:
	void SetUp() override
	{
		SetUpWorld(false);
		m_View = std::make_unique<CProvinceView>(*m_Context);
	}

	// The view refers to the context, which the base class destroys, so it has to go first.
	void TearDown() override
	{
		m_View.reset();
		CPanelWorldFixture::TearDown();
	}

	// The same view serves all calls within a test, so a second call shows how the panel moves
	// from one province to the next.
	void Show(int province)
	{
		m_View->SetProvince(province, true);
		m_View->Open();
		m_View->Update();
	}

	// The window is looked up anew at each call, because a reload gives the panel another one.
	CFixedWindow& Info() { return *m_View->GetWindow()->GetSubWindow("province_info_window"); }
	// The name has to be that of a button in the information window; the result of the search is
	// used at once.
	bool IsDisabled(const char* button) { return dynamic_cast<CGuiControl*>(Info().FindButton(button))->IsDisabled(); }

	// The command is written out as it would be for the stream, so a test can compare its fields
	// without knowing its class. An index past the last command throws.
	std::string Posted(std::size_t index)
	{
		CMemoryWriter writer;
		WriteCommand(writer.Writer(), *m_Context->m_Posted.at(index));
		return writer.Bytes();
	}

	// Seen from FRA, which owns PROVINCE: FOREIGN belongs to somebody else, NEUTRAL may not be
	// entered, and INLAND may be entered but is no port of its own.
	static constexpr int FOREIGN = 130;
	static constexpr int NEUTRAL = 276;
	static constexpr int INLAND = 188;
	std::unique_ptr<CProvinceView> m_View;
};
}

TEST_F(ProvinceViewTest, TheTerrainPictureFollowsTheTwoLargestTerrains)
{
	const CFixedPoint most = CFixedPoint::FromRaw(700);
	// Shares are pairs of terrain class and raw share, the largest first. The second terrain
	// counts from 251 on, not at 250. With mountains (4) on top, winter 2 brings the snow picture
	// whichever second terrain follows, while winter 1 does not. Marsh (2) on top keeps its own
	// picture even with mountains second and winter 3.
	struct
	{
		std::vector<std::pair<int, CFixedPoint>> shares;
		int winter;
		const char* sprite;
	} cases[] = {
		{{{0, most}, {1, CFixedPoint::FromRaw(250)}}, 0, "GFX_province_terrain_grass"},
		{{{0, most}, {1, CFixedPoint::FromRaw(251)}}, 0, "GFX_province_terrain_sand_grass"},
		{{{4, most}, {0, CFixedPoint::FromRaw(300)}}, 0, "GFX_province_terrain_grass_mountains"},
		{{{4, most}, {0, CFixedPoint::FromRaw(300)}}, 2, "GFX_province_terrain_snow_mountains"},
		{{{4, most}, {1, CFixedPoint::FromRaw(300)}}, 2, "GFX_province_terrain_snow_mountains"},
		{{{4, most}}, 1, "GFX_province_terrain_mountains"},
		{{{3, most}, {1, CFixedPoint::FromRaw(300)}}, 0, "GFX_province_terrain_desert_mountains"},
		{{{2, most}, {4, CFixedPoint::FromRaw(300)}}, 3, "GFX_province_terrain_marsh"},
	};
	for (const auto& c : cases)
		EXPECT_STREQ(CProvinceView::GetTerrainSpriteName(CProvinceView::ChooseTerrainPicture(c.shares, c.winter)), c.sprite)
			<< c.shares[0].first << " winter " << c.winter;
	// No shares at all give -1, which stands for no choice and is not the index of a picture.
	EXPECT_EQ(CProvinceView::ChooseTerrainPicture({}, 0), -1) << "no land pixels leave the picture as it was";
	// Several terrain names fall into one class, so the picture depends on the class number and
	// not on the name itself.
	EXPECT_EQ(CProvinceView::GetTerrainClass("impassable_mountains"), 4);
	EXPECT_EQ(CProvinceView::GetTerrainClass("coastal_desert"), 1);
	EXPECT_EQ(CProvinceView::GetTerrainClass("farmlands"), 0);
}

TEST_F(ProvinceViewTest, AForeignProvinceOpensOnTheInformationPageWithEveryBuildButtonDisabled)
{
	// The own province is shown first and left on its buildings page, so that the information page
	// seen afterwards is a real change and not the starting state.
	Show(PROVINCE);
	m_View->OpenBuildingsView();
	ASSERT_TRUE(m_View->IsBuildingsViewOpen());
	EXPECT_FALSE(IsDisabled("build_depot_button"));
	Show(FOREIGN);
	EXPECT_EQ(m_View->GetCurrentIndex(), CProvinceView::INFO_PAGE);
	EXPECT_FALSE(m_View->IsBuildingsViewOpen());
	for (const char* button : {"build_depot_button", "build_landunit_button", "build_navy_button"})
		EXPECT_TRUE(IsDisabled(button)) << button;
	EXPECT_TRUE(m_View->GetNameBox() != nullptr);
}

TEST_F(ProvinceViewTest, ARenamePostsOneCommandAndABlankUnchangedOrCodedNameNone)
{
	Show(PROVINCE);
	CEditBox& box = *m_View->GetNameBox();
	const std::string name = Province(PROVINCE).GetName();
	// Refused are a blank name, the current name, the current name with blanks around it, and a
	// name with an "@" code in it. Each refusal also puts the province's name back into the box.
	for (const std::string& refused : {std::string("   "), name, " " + name + " ", std::string("Port @GBR town")})
	{
		box.GetEditor().SetText(refused);
		m_View->CommitProvinceName();
		EXPECT_TRUE(m_Context->m_Posted.empty()) << "[" << refused << "]";
		EXPECT_EQ(box.GetEditor().GetText(), name) << "the box shows the province's name again";
	}
	// The blanks around the new name are cut off before the command is made.
	box.GetEditor().SetText(" Neuhaven ");
	m_View->CommitProvinceName();
	ASSERT_EQ(m_Context->m_Posted.size(), 1U);
	const auto* command = dynamic_cast<const CChangeProvinceNameCommand*>(m_Context->m_Posted[0].get());
	ASSERT_NE(command, nullptr);
	EXPECT_EQ(command->GetName(), "Neuhaven");
	EXPECT_EQ(command->GetLocation(), PROVINCE);

	// The box belongs to the same window, so the reference taken above still holds. The count
	// stays at the one command posted before, since FRA does not own this province.
	Show(FOREIGN);
	box.GetEditor().SetText("Mine now");
	m_View->CommitProvinceName();
	EXPECT_EQ(m_Context->m_Posted.size(), 1U) << "only the owner renames";
}

TEST_F(ProvinceViewTest, CoreShieldsStandWideApartUpToFiveCoresAndNarrowBeyond)
{
	// The cores add up from case to case: KES joins the four given before. That one further core
	// switches the distance between all the shields from the wide step to the narrow one.
	struct
	{
		std::vector<const char*> added;
		int step;
	} cases[] = {{{"GBR", "VAL", "OST", "SAR"}, CProvinceInfoView::WIDE_CORE_STEP}, {{"KES"}, CProvinceInfoView::NARROW_CORE_STEP}};
	for (const auto& c : cases)
	{
		for (const char* tag : c.added)
			Province(PROVINCE).AddCore(Tag(tag), false);
		Show(PROVINCE);
		const auto& shields = dynamic_cast<CProvinceInfoView*>(m_View->GetSubView(CProvinceView::INFO_PAGE))->GetCoreShields();
		// One shield for each core is demanded first; with fewer than two the loop below would
		// compare nothing.
		ASSERT_EQ(shields.size(), Province(PROVINCE).GetCores().ToVector().size());
		for (std::size_t i = 1; i < shields.size(); ++i)
			EXPECT_EQ(shields[i]->GetPosition().x - shields[i - 1]->GetPosition().x, c.step) << shields.size() << " cores";
	}
}

TEST_F(ProvinceViewTest, ACityWithFortLevelOneShowsFortZero)
{
	ASSERT_TRUE(Province(PROVINCE).IsCity());
	// The fort level is checked beforehand because the expected 0 holds just for a city whose
	// level is 1.
	ASSERT_EQ(Province(PROVINCE).GetFortLevel(), 1);
	Show(PROVINCE);
	auto* value = FindElement(Info(), "province_fort_value");
	ASSERT_NE(value, nullptr);
	auto* info = m_View->GetSubView(CProvinceView::INFO_PAGE);
	// The digit is searched together with its yellow colour code, so that a 0 elsewhere in the
	// tooltip does not match.
	EXPECT_NE(info->GetTooltip(*value).text.find("\xA7Y" "0"), std::string::npos) << info->GetTooltip(*value).text;
}

TEST_F(ProvinceViewTest, RallyBoxesPostTheirChangeAndShowItAtOnce)
{
	Show(PROVINCE);
	// The steps run in order on one view, each from the state the last one left. Checking the land
	// rally box turns merging on as well; turning merging off keeps the point; unchecking the
	// rally box clears both and locks the merge box. A right click asks for all naval points to be
	// removed.
	struct
	{
		const char* step;
		bool naval;
		void (*act)(CProvinceView& view);
		const char* posted;
		bool rallyChecked;
		bool mergeLocked;
	} cases[] = {
		{"check the land rally box", false, [](CProvinceView& v) { v.FindRallyBox(false, false)->Check(); },
			"enable=yes province=307 merge_at_rally_point=yes is_naval=no remove_all=no", true, false},
		{"uncheck the land merge box", false, [](CProvinceView& v) { v.FindRallyBox(false, true)->Uncheck(); },
			"enable=yes province=307 merge_at_rally_point=no is_naval=no remove_all=no", true, false},
		{"uncheck the land rally box", false, [](CProvinceView& v) { v.FindRallyBox(false, false)->Uncheck(); },
			"enable=no province=307 merge_at_rally_point=no is_naval=no remove_all=no", false, true},
		{"right-click the naval rally box", true, [](CProvinceView& v) { v.OnRallyPointRightClick(true); },
			"enable=no province=307 merge_at_rally_point=no is_naval=yes remove_all=yes", false, true},
	};
	for (const auto& c : cases)
	{
		m_Context->m_Posted.clear();
		c.act(*m_View);
		ASSERT_EQ(m_Context->m_Posted.size(), 1U) << c.step;
		std::string text = Posted(0);
		// Blanks and line ends are dropped from both texts, so the layout of the written command
		// does not matter. The wanted fields still have to follow one another in this order.
		std::erase_if(text, [](char ch) { return ch == '\n' || ch == '\t' || ch == ' ' || ch == '\r'; });
		std::string wanted = c.posted;
		std::erase(wanted, ' ');
		EXPECT_NE(text.find(wanted), std::string::npos) << c.step << "\n" << text;
		// The command was merely recorded, so these states come from the view itself, which does
		// not wait for the order to be carried out.
		EXPECT_EQ(m_View->FindRallyBox(c.naval, false)->IsChecked(), c.rallyChecked) << c.step;
		EXPECT_EQ(m_View->FindRallyBox(c.naval, true)->IsDisabled(), c.mergeLocked) << c.step;
	}
}

TEST_F(ProvinceViewTest, RallyBoxesAreLockedWhereTheRulesForbidARallyPoint)
{
	struct
	{
		int province;
		bool landLocked;
	} cases[] = {{NEUTRAL, true}, {INLAND, false}};
	for (const auto& c : cases)
	{
		// The two conditions behind the locks are checked first. Where FRA may enter, the land box
		// is free; as neither province is a port of its own, the naval box is locked in both.
		ASSERT_EQ(Player().GetCountry()->CanEnterProvince(Province(c.province)), !c.landLocked) << c.province;
		ASSERT_FALSE(Province(c.province).IsOwnedPort());
		Show(c.province);
		EXPECT_EQ(m_View->FindRallyBox(false, false)->IsDisabled(), c.landLocked) << c.province;
		// The merge box is locked even in INLAND, where the land box is free, because no rally
		// point has been set there that armies could merge at.
		EXPECT_TRUE(m_View->FindRallyBox(false, true)->IsDisabled()) << c.province;
		EXPECT_TRUE(m_View->FindRallyBox(true, false)->IsDisabled()) << c.province;
		EXPECT_TRUE(m_View->FindRallyBox(true, true)->IsDisabled()) << c.province;
	}
}

TEST_F(ProvinceViewTest, ABuildingUnderWayDisablesTheBuildButtonAndIsNamedInItsTooltip)
{
	// The money comes before the order, so that the treasury cannot be what makes the order
	// invalid.
	Player().GetCountry()->SetTreasury(CFixedPoint(1000));
	const CBuilding* depot = BuildingDatabase::GetInstance()->GetBuilding("depot");
	CConstructBuildingCommand order(depot, PROVINCE);
	ASSERT_TRUE(order.IsValid());
	// The order is executed here and not posted, since the panel has to find the construction in
	// the province when it is shown.
	order.Execute();
	Show(PROVINCE);
	EXPECT_TRUE(IsDisabled("build_depot_button"));
	const CTooltipInfo tip = m_View->GetTooltip(*Info().FindButton("build_depot_button"));
	// The tooltip has to start with the building's name; the date at its end is left unchecked.
	EXPECT_EQ(tip.text.find(depot->GetLocalisedName() + " is being built until "), 0U) << tip.text;
}

TEST_F(ProvinceViewTest, TheTerrainTooltipColoursEachShareByItsSize)
{
	// Each limit belongs to the lower colour: 401 is green but 400 yellow, 101 yellow but 100
	// already "\xA7g".
	struct
	{
		int share;
		const char* colour;
	} cases[] = {{401, "\xA7G"}, {400, "\xA7Y"}, {101, "\xA7Y"}, {100, "\xA7g"}};
	for (const auto& c : cases)
		EXPECT_EQ(CTerrainShareText::GetShareColour(CFixedPoint::FromRaw(c.share)), c.colour) << c.share;
	Show(PROVINCE);
	const std::string text = m_View->GetTooltip(*FindElement(*m_View->GetWindow(), "provincepanel_terrain")).text;
	EXPECT_EQ(text.find("Terrain of the province:\n"), 0U) << text;
	EXPECT_NE(text.find("\xA7W%\n"), std::string::npos) << text;
}

TEST_F(ProvinceViewTest, TheInformationPageExplainsItsValues)
{
	Show(PROVINCE);
	// Texts and descriptions are compared by their beginnings alone, so the changing values that
	// follow them do not matter.
	struct
	{
		const char* element;
		std::string text;
		std::string description;
	} cases[] = {
		{"provincetext_culture_value", "Culture: Frankish", "Same culture group\n  "},
		{"owner_shield", "Owner: Frankmark", ""},
		{"province_fort_value", "Fort level: \xA7Y" "0\xA7!", ""},
		{"provincetext_City_value", "Whether the province holds a city.", "A city counts"},
		{"provincetext_manpower_value", "The men the province gives", "Base \xA7Y"},
		{"build_landunit_button", "Raise land units in this province", ""},
		{"rallypoint_checkbox_label", "", ""},
	};
	CProvinceSubView& info = *m_View->GetSubView(CProvinceView::INFO_PAGE);
	for (const auto& c : cases)
	{
		const CGuiObject* element = FindElement(Info(), c.element);
		ASSERT_NE(element, nullptr) << c.element;
		const CTooltipInfo tip = info.GetTooltip(*element);
		EXPECT_EQ(tip.text.substr(0, c.text.size()), c.text) << c.element;
		EXPECT_EQ(tip.description.substr(0, c.description.size()), c.description) << c.element;
		// An empty beginning matches any text, so the case that expects no tooltip needs this
		// check of its own. Where a text is given, an empty description leaves the real one
		// unchecked.
		if (c.text.empty())
			EXPECT_TRUE(tip.text.empty() && tip.description.empty()) << c.element;
	}
}

TEST_F(ProvinceViewTest, EveryTimedModifierGetsABadgeNamedForItsTooltip)
{
	Show(PROVINCE);
	// Before any modifier is added there must be no badge, otherwise those found later would prove
	// nothing.
	EXPECT_EQ(FindElement(Info(), "modifier_icon0"), nullptr);
	Province(PROVINCE).AddProvinceModifier("harbour_fire", 30);
	Province(PROVINCE).AddProvinceModifier("plague_in_the_port", 30);
	// Update alone has to bring the new badges; the panel is not opened again.
	m_View->Update();
	const CGuiObject* first = FindElement(Info(), "modifier_icon0");
	const CGuiObject* second = FindElement(Info(), "modifier_icon1");
	ASSERT_TRUE(first != nullptr && second != nullptr);
	// The badge carries the modifier's name as its scope, and the badges follow the order in which
	// the modifiers were added.
	EXPECT_EQ(first->GetScope(), "harbour_fire");
	EXPECT_EQ(second->GetScope(), "plague_in_the_port");
	EXPECT_EQ(second->GetPosition().x - first->GetPosition().x, 34) << "the offset of \"province_modifier_offset\"";
}

TEST_F(ProvinceViewTest, AReloadRebuildsThePanelAndKeepsItsProvincePageAndOpenness)
{
	Show(PROVINCE);
	m_View->OpenBuildingsView();
	// The old window is kept to show that the reload made a new one. It may still be asked
	// afterwards, since it is just marked for release at that point.
	const CFixedWindow* old = m_View->GetWindow();
	EXPECT_TRUE(m_View->OnReload());
	EXPECT_NE(m_View->GetWindow(), old);
	EXPECT_TRUE(old->IsReleasePending());
	EXPECT_TRUE(m_View->IsOpen());
	// Province, page and openness have to be carried over to the new window, and the name box,
	// which is new as well, has to be filled again.
	EXPECT_EQ(m_View->GetProvinceId(), PROVINCE);
	EXPECT_EQ(m_View->GetCurrentIndex(), CProvinceView::BUILDINGS_PAGE);
	EXPECT_TRUE(m_View->IsBuildingsViewOpen());
	EXPECT_EQ(m_View->GetNameBox()->GetEditor().GetText(), Province(PROVINCE).GetName());
}

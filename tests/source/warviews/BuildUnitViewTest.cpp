// The build-unit page of the province panel: which templates it lists in each mode, how it sorts, what its queue
// shows, and the commands its clicks post.

#include "../panels/PanelWorldFixture.h"

#include "country/BuildUnitCommand.h"
#include "country/CancelUnitCommand.h"
#include "country/Country.h"
#include "gui/FixedWindow.h"
#include "gui/ListBox.h"
#include "gui/TextBox.h"
#include "map/MilitaryConstruction.h"
#include "map/Province.h"
#include "panels/BrigadeTexts.h"
#include "panels/ProvinceView.h"
#include "panels/ViewHelpers.h"
#include "rules/Brigade.h"
#include "rules/BrigadeDatabase.h"
#include "script/IdRegistry.h"
#include "warviews/BuildQueueEntry.h"
#include "warviews/BuildUnitEntry.h"
#include "warviews/BuildUnitView.h"

namespace
{
// Opens a real province panel with the build-unit page inside it, on the sample province in land
// mode and with ample means. Tests reach the page through Page(), and act on it by its handlers or
// by running commands straight on the world.
class BuildUnitViewTest : public CPanelWorldFixture
{
protected:
	void SetUp() override
	{
		SetUpWorld(false);
		m_Panel = std::make_unique<CProvinceView>(*m_Context);
		// Must be set before OpenOn, which opens the page this function makes.
		m_Panel->SetUnitPageMaker([](CProvinceView& panel, CFixedWindow* window) {
			return std::make_unique<CBuildUnitView>(panel, window);
		});
		Country().SetTreasury(CFixedPoint(5000));
		Country().SetManpower(CFixedPoint(100000));
		OpenOn(PROVINCE, true);
	}

	void TearDown() override
	{
		// The panel was built on the context, so it goes before the base fixture takes the world
		// down.
		m_Panel.reset();
		CPanelWorldFixture::TearDown();
	}

	void OpenOn(int province, bool land)
	{
		m_Panel->SetProvince(province, true);
		m_Panel->Open();
		if (land)
			m_Panel->OpenLandUnitView();
		else
			m_Panel->OpenNavalUnitView();
	}

	CCountry& Country() { return *Player().GetCountry(); }
	// The cast result is dereferenced unchecked, so this may be called only while the unit page
	// exists.
	CBuildUnitView& Page() { return *dynamic_cast<CBuildUnitView*>(m_Panel->GetSubView(CProvinceView::UNIT_PAGE)); }
	const CBrigade& Template(const char* name) { return *CBrigadeDatabase::GetInstance()->GetBrigade(name); }

	// The player's own province with or without a harbour that is one of its cores.
	int FindCore(bool harbour)
	{
		// Takes the first core the player both owns and controls whose harbour level is zero or
		// not, as asked. 0 means none was found, which callers must check.
		for (int id : Country().GetCoreProvinces())
		{
			const CProvince& province = Province(id);
			if (province.GetOwner() == Player() && province.GetController() == Player() &&
				(province.GetHarborLevel() != 0) == harbour)
				return id;
		}
		return 0;
	}

	// The template raised in the province by command, as another machine would run it.
	void Queue(const CBrigade& brigade, int province)
	{
		// Runs the order directly, without posting it, so the page learns of it only at its next
		// Update and m_Posted stays empty.
		CBuildUnitCommand command(Player(), &brigade, CIdPair(), CIdPair(), province);
		command.AssignIds();
		ASSERT_TRUE(command.IsValid());
		command.Execute();
	}

	std::string Text(CWindowHandle& row, const char* name)
	{
		auto* box = dynamic_cast<CTextBox*>(FindElement(*row.GetWindow(), name));
		// A missing element or one of another kind gives a marker text, so the comparison fails
		// readably instead of crashing.
		return box != nullptr ? box->GetText() : std::string("<none>");
	}

	std::unique_ptr<CProvinceView> m_Panel;
};
}

TEST_F(BuildUnitViewTest, EachModeListsOnlyThePlayersTemplatesOfItsKind)
{
	const int port = FindCore(true);
	const int inland = FindCore(false);
	ASSERT_NE(port, 0);
	ASSERT_NE(inland, 0);
	struct
	{
		int province;
		bool land;
		// Naval templates are listed only in naval mode and in a port; an inland province in naval
		// mode still opens the page, but with an empty list.
		bool navalListed;
	} cases[] = {{port, true, false}, {inland, true, false}, {port, false, true}, {inland, false, false}};
	for (const auto& c : cases)
	{
		OpenOn(c.province, c.land);
		ASSERT_TRUE(c.land ? m_Panel->IsLandUnitViewOpen() : m_Panel->IsNavalUnitViewOpen());
		std::size_t expected = 0;
		// The expected number is counted from the database, each template adding 1 or 0: land ones
		// by the mode, naval ones by navalListed.
		for (const CBrigade* brigade : CBrigadeDatabase::GetInstance()->GetCountryBrigades("FRA"))
			expected += brigade->IsLand() ? c.land : c.navalListed;
		EXPECT_EQ(Page().GetEntries().size(), expected) << c.province << (c.land ? " land" : " naval");
		for (const CBuildUnitEntry* entry : Page().GetEntries())
		{
			EXPECT_EQ(entry->GetBrigade().GetCountry(), "FRA");
			EXPECT_EQ(entry->GetBrigade().IsLand(), c.land) << entry->GetBrigade().GetName();
		}
	}
}

TEST_F(BuildUnitViewTest, ASecondClickReversesAndAnotherColumnKeepsTheDirection)
{
	// With fewer rows an order could hold by chance or in both directions.
	ASSERT_GE(Page().GetEntries().size(), 3U);
	// The list box's rows in the order of the key, from the first row or from the last.
	const auto sortedBy = [this](int key, bool fromLast) {
		// Reads the rows from the list box and not from GetEntries, so what is tested is the order
		// on screen. Equal neighbours count as sorted either way, and reading from the back tests
		// for a falling order.
		std::vector<int> values;
		for (const CWindowHandle* row : Page().GetUnitList()->GetRows())
			values.push_back(static_cast<const CBuildUnitEntry*>(row)->GetSortValue(key));
		return fromLast ? std::is_sorted(values.rbegin(), values.rend()) : std::is_sorted(values.begin(), values.end());
	};
	CGuiObject* cost = FindElement(*Page().GetWindow(), "sort_button_cost");
	CGuiObject* speed = FindElement(*Page().GetWindow(), "sort_button_speed");
	ASSERT_NE(cost, nullptr);
	ASSERT_NE(speed, nullptr);
	// The first click on cost sorts by key 3 upwards; the second click on the same column turns it
	// round.
	Page().OnSortButton(cost);
	EXPECT_TRUE(sortedBy(3, false)) << "the cheapest first";
	Page().OnSortButton(cost);
	EXPECT_TRUE(sortedBy(3, true)) << "the most expensive first";
	EXPECT_FALSE(Page().IsAscending());
	// A different column changes the key to 6 but keeps the falling direction left by the second
	// cost click.
	Page().OnSortButton(speed);
	EXPECT_TRUE(sortedBy(6, true)) << "the fastest first";
	// Setting the province again rebuilds the list, which must not fall back to a default order.
	Page().SetProvince(PROVINCE);
	EXPECT_EQ(Page().GetSortKey(), 6);
	EXPECT_TRUE(sortedBy(6, true)) << "a rebuild keeps key and direction";
}

TEST_F(BuildUnitViewTest, TheQueueShowsTheFirstOnesDaysAndCancelsByPosition)
{
	const CBrigade& line = Template("FRA_Line_Infantry_Brigade_1805");
	const CBrigade& guard = Template("FRA_Imperial_Guard_1805");
	// The same template stands at both ends, so a cancel by template would be ambiguous; only the
	// position tells the first from the third.
	Queue(line, PROVINCE);
	Queue(guard, PROVINCE);
	Queue(line, PROVINCE);
	Page().Update();
	CListBox& queue = *Page().GetQueueList();
	ASSERT_EQ(queue.GetItemCount(), 3);
	// Only the head of the queue is being built, so it alone shows days; those behind it show
	// "Queued".
	const int days = Country().GetBrigadeBuildTime(line, &Province(PROVINCE), true);
	EXPECT_EQ(Text(*queue.GetRows()[0], "subunit_date"), std::to_string(days) + " days left");
	EXPECT_EQ(Text(*queue.GetRows()[1], "subunit_date"), "Queued");
	EXPECT_EQ(Text(*queue.GetRows()[2], "subunit_date"), "Queued");
	EXPECT_EQ(Text(*queue.GetRows()[1], "unit_name"), guard.GetLocalisedName());
	EXPECT_EQ(dynamic_cast<CTextBox*>(FindElement(*Page().GetWindow(), "label_buildq"))->GetText(), "Queue: 3");

	static_cast<CBuildQueueEntry*>(queue.GetRows()[2])->OnCancel();
	ASSERT_EQ(m_Context->m_Posted.size(), 1U);
	auto* cancel = dynamic_cast<CCancelUnitCommand*>(m_Context->m_Posted[0].get());
	ASSERT_NE(cancel, nullptr);
	EXPECT_EQ(cancel->GetPosition(), 2) << "the third of the queue, counted from 0";
	// Running the cancel cuts the queue to two while the page, not yet updated, still has three
	// rows.
	cancel->Execute();
	ASSERT_EQ(Province(PROVINCE).GetConstructions().size(), 2U);
	// This row still points to position 2, but only 0 and 1 are left, so the click must be
	// ignored; the posted count stays at the earlier 1.
	static_cast<CBuildQueueEntry*>(queue.GetRows()[2])->OnCancel();
	EXPECT_EQ(m_Context->m_Posted.size(), 1U) << "the queue changed since the page was built: nothing is posted";
	Page().Update();
	EXPECT_EQ(queue.GetItemCount(), 2);
}

TEST_F(BuildUnitViewTest, DaysLeftCountWholeDaysToTheFinishDay)
{
	const CDate today = CGameState::GetInstance()->GetDate();
	struct
	{
		// Offsets are in hours and a begun day is not counted: 23 hours give 0 days, 24 give 1 and
		// 720 give 30.
		int finishOffset;
		int days;
	} cases[] = {{0, 0}, {23, 0}, {24, 1}, {24 * 30, 30}};
	for (const auto& c : cases)
		EXPECT_EQ(GetDaysLeft(today.GetHours() + c.finishOffset, today.GetHours()), c.days) << c.finishOffset;
}

TEST_F(BuildUnitViewTest, AClickPostsABuildUnitUnderTwoIdsOfThisMachine)
{
	ASSERT_FALSE(Page().GetEntries().empty());
	CBuildUnitEntry& entry = *Page().GetEntries()[0];
	// No order has been queued yet: the click only posts a command and plays a sound, and the
	// queue changes when a command is run.
	entry.OnRecruit(entry.GetBanner());
	ASSERT_EQ(m_Context->m_Posted.size(), 1U);
	ASSERT_FALSE(m_Context->m_Played.empty());
	EXPECT_EQ(m_Context->m_Played.back(), "recruitment");
	auto& command = dynamic_cast<CBuildUnitCommand&>(*m_Context->m_Posted[0]);
	EXPECT_EQ(command.GetBrigade(), &entry.GetBrigade());
	EXPECT_EQ(command.GetProvince(), PROVINCE);
	// The posted command must be valid as it stands, with its ids already assigned by the click.
	ASSERT_TRUE(command.IsValid());
	// Another machine runs its own copy of the order.
	std::unique_ptr<CCommand> copy(command.Clone("remote"));
	copy->Execute();
	const auto& item = dynamic_cast<const CMilitaryConstruction&>(*Province(PROVINCE).GetConstructions().back());
	// The id type is this machine's number placed above the static types. Unit and regiment share
	// that type, so they must differ in the rest of the id.
	const uint16_t machineType = static_cast<uint16_t>(GetOwnMachineId() + CIdPair::LAST_STATIC_TYPE);
	EXPECT_EQ(item.GetUnitId().type, machineType);
	EXPECT_EQ(item.GetRegimentId().type, machineType);
	EXPECT_NE(item.GetUnitId(), item.GetRegimentId());
	Page().Update();
	EXPECT_EQ(Page().GetQueueList()->GetItemCount(), 1) << "the next frame finds the queue changed";
}

TEST_F(BuildUnitViewTest, APanelOnTheBuildPageOpensANonCoreOnTheInformationPage)
{
	ASSERT_TRUE(m_Panel->IsLandUnitViewOpen());
	// Taking the core away while the land page is open makes the page unfit for this province;
	// Refresh then has to move the panel to the information page.
	Province(PROVINCE).RemoveCore(Player(), false);
	m_Panel->Refresh();
	EXPECT_EQ(m_Panel->GetCurrentIndex(), CProvinceView::INFO_PAGE);
	EXPECT_FALSE(m_Panel->IsLandUnitViewOpen());
	// The fallback does not lock the page: asked for outright, the naval mode still opens on a
	// province that is not a core.
	m_Panel->OpenNavalUnitView();
	EXPECT_TRUE(m_Panel->IsNavalUnitViewOpen());
	EXPECT_FALSE(m_Panel->IsLandUnitViewOpen());
}

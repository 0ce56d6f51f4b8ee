/*
 * Runs the commands that rename provinces, buy ideas, set rally points, hand over land, release
 * vassals and found coalitions, and checks what they change and when they are refused. A test
 * builds a command or reads it from text, asks IsValid, which judges it against the present game
 * state, or IsAllowedFrom, which judges the machine that sent it, and hands a heap object to Run.
 * The runs of a test share one game state, so their order matters: a command valid at first can be
 * refused once it has been carried out.
 */
#include "CommandWorld.h"

#include "country/ChangeIdeaCommand.h"
#include "country/ChangeProvinceCapitalNameCommand.h"
#include "country/ChangeProvinceNameCommand.h"
#include "country/CommandFields.h"
#include "country/ConquerCommand.h"
#include "country/CreateCoalitionCommand.h"
#include "country/CreateVassalCommand.h"
#include "diplomacy/Coalition.h"
#include "diplomacy/Relation.h"
#include "country/Idea.h"
#include "country/SetRallyPointCommand.h"
#include "map/ProvinceTemplate.h"

namespace
{
class ProvinceCommandsTest : public CCommandWorld
{
protected:
	void SetUp() override
	{
		CCommandWorld::SetUp();
		// Provinces with names: 0 "Nowhere", 1 "Aubry", 2 "Belfort", and so on.
		const char* const names[] = {"Nowhere", "Aubry", "Belfort", "Calde", "Dorn", "Esk"};
		std::vector<CProvince*> provinces;
		// The loop indexes the names by province id, so the array needs at least PROVINCE_COUNT
		// entries.
		for (int id = 0; id < PROVINCE_COUNT; ++id)
		{
			m_Templates.push_back(std::make_unique<CProvinceTemplate>(id, id, true));
			m_Provinces[static_cast<std::size_t>(id)] = std::make_unique<CProvince>(id, m_Templates.back().get());
			m_Templates.back()->SetName(names[id]);
			provinces.push_back(m_Provinces[static_cast<std::size_t>(id)].get());
		}
		m_State->SetProvinces(provinces);
		Own("FRA", 1);
		Own("GBR", 2);
		// The bounds are globals that outlive the test. They are kept here and put back in
		// TearDown, so that the range of -200 to 200 does not leak into other tests.
		m_RelationBounds = {NDiplomacy::RELATION_MIN, NDiplomacy::RELATION_MAX};
		NDiplomacy::RELATION_MIN = CFixedPoint(-200);
		NDiplomacy::RELATION_MAX = CFixedPoint(200);
	}
	void TearDown() override
	{
		NDiplomacy::RELATION_MIN = m_RelationBounds.first;
		NDiplomacy::RELATION_MAX = m_RelationBounds.second;
		CCommandWorld::TearDown();
		// The provinces were built with raw pointers to these templates, so the templates have to
		// last through the base's teardown.
		m_Templates.clear();
	}

	static const CIdea* Idea(const char* name) { return IdeaDatabase::GetInstance()->GetIdea(name); }
	void SetIdeaPoints(const char* tag, double points) { Country(tag).SetIdeaPoints(Fixed(points)); }

	std::vector<std::unique_ptr<CProvinceTemplate>> m_Templates;
	std::pair<CFixedPoint, CFixedPoint> m_RelationBounds;
};
}

TEST_F(ProvinceCommandsTest, ANewProvinceNameMustBeFreeInAnyCase)
{
	// A name counts as taken even when it is the province's own, as "aubry" for province 1 shows.
	// The free name fails for locations 0 and 6, so the location is judged as well.
	struct
	{
		const char* name;
		int province;
		bool valid;
	} cases[] = {
		{"Belfort", 1, false},
		{"bELFORT", 1, false},
		{"aubry", 1, false},
		{"Saint Aubry", 0, false},
		{"Saint Aubry", 6, false},
		{"Saint Aubry", 1, true},
	};
	for (const auto& c : cases)
	{
		// The constructor's province 1 is just a starting value: Read overwrites name and
		// location, and the case's own province is the one judged.
		CChangeProvinceNameCommand command(c.name, Province(1));
		auto reader = ReaderOver("name = \"" + std::string(c.name) + "\" location = " + std::to_string(c.province) + "\n}");
		command.Read(*reader);
		EXPECT_EQ(command.IsValid(), c.valid) << c.name << " for " << c.province;
	}
	Run(new CChangeProvinceNameCommand("Saint Aubry", Province(1)));
	EXPECT_EQ(Province(1).GetName(), "Saint Aubry");
	EXPECT_FALSE(CChangeProvinceNameCommand(std::string(200, 'x'), Province(1)).IsValid()) << "too long";
}

TEST_F(ProvinceCommandsTest, ANewProvinceNameCarriesNoQuoteNorCodeOnAnyMachine)
{
	// An @ is refused with three characters behind it, as in "@GBR" or "@ 20", but passes with
	// one, as in "@1". A name of exactly MAX_NAME_LENGTH characters is still accepted. The escape
	// \xA7 ends before the R because R is no hex digit; a letter from A to F there would become
	// part of the number.
	struct
	{
		std::string name;
		bool valid;
	} cases[] = {
		{"Port \"Royal\"", false},
		{"Back\\slash", false},
		{"Line\nbreak", false},
		{"Tab\tbed", false},
		{"Red \xA7Rtown", false},
		{"Flag @GBR", false},
		{"", false},
		{std::string(NCommandFields::MAX_NAME_LENGTH, 'x'), true},
		{"Saint-Aubry d'Or", true},
		{"Hill @ 20", false},
		{"Hill @1", true},
	};
	for (const auto& c : cases)
	{
		// The command and the shared name check are asked separately, so the two cannot drift
		// apart unnoticed.
		CChangeProvinceNameCommand sent(c.name, Province(1));
		EXPECT_EQ(sent.IsValid(), c.valid) << c.name;
		EXPECT_EQ(NCommandFields::IsAcceptableName(c.name), c.valid) << c.name;
	}
}

TEST_F(ProvinceCommandsTest, OnlyTheOwnersMachineRenamesAndNoClientRenamesACapitalOrConquers)
{
	// Machine 2 leads GBR, which owns province 2, while province 1 belongs to FRA. The same kind
	// of command is therefore refused for one province and allowed for the other.
	CPlayerInfo anna("Anna", 2);
	anna.SetTag(Tag("GBR"));
	m_State->AddPlayer(anna);
	m_State->SetController(Tag("GBR"), Tag("GBR").GetIndex(), CGameState::CONTROLLER_REMOTE_PLAYER);
	EXPECT_FALSE(CChangeProvinceNameCommand("Saint Aubry", Province(1)).IsAllowedFrom(2));
	EXPECT_TRUE(CChangeProvinceNameCommand("New Belfort", Province(2)).IsAllowedFrom(2));
	EXPECT_FALSE(CChangeProvinceCapitalNameCommand().IsAllowedFrom(2));
	EXPECT_FALSE(CConquerCommand().IsAllowedFrom(2));
	EXPECT_TRUE(CSetRallyPointCommand(false, Tag("GBR"), true, 2, true, false).IsAllowedFrom(2));
	EXPECT_FALSE(CSetRallyPointCommand(false, Tag("FRA"), true, 1, true, false).IsAllowedFrom(2));
	EXPECT_FALSE(CChangeIdeaCommand(Tag("FRA"), Idea("grand_battery")).IsAllowedFrom(2));
}

TEST_F(ProvinceCommandsTest, AnIdeaCostsTwoHundredPointsAndTellsWhoseItIs)
{
	// Ideas stay with a country from one case to the next. FRA pays 200 of 200 points and keeps 0;
	// with 500 it already holds the idea, so nothing is taken. GBR keeps 250 - 200 = 50, and its
	// last case is refused although 300 points would cover the price.
	struct
	{
		const char* tag;
		const char* idea;
		double points;
		bool holds;
		double left;
	} cases[] = {
		{"FRA", "grand_battery", 199.999, false, 199.999},
		{"FRA", "grand_battery", 200, true, 0},
		{"FRA", "grand_battery", 500, true, 500},
		{"GBR", "grand_battery", 250, true, 50},
		{"GBR", "naval_dockyards", 300, false, 300},
	};
	for (const auto& c : cases)
	{
		SetIdeaPoints(c.tag, c.points);
		Run(new CChangeIdeaCommand(Tag(c.tag), Idea(c.idea)));
		EXPECT_EQ(Country(c.tag).HasIdea(*Idea(c.idea)), c.holds) << c.tag << c.points;
		EXPECT_EQ(Country(c.tag).GetIdeaPoints(), Fixed(c.left)) << c.tag << c.points;
	}
	// Just the two purchases that went through left a message; the refused ones and the repeated
	// one left none.
	EXPECT_EQ(m_Idler.types, (std::vector<std::string>{"NEWIDEAWE", "NEWIDEAOTHER"}));
	EXPECT_FALSE(CChangeIdeaCommand(Tag("FRA"), nullptr).IsValid());
}

TEST_F(ProvinceCommandsTest, RallyPointsAreSetChangedAndRemovedByKind)
{
	CCountry& france = Country("FRA");
	// The arguments are the kind (true for naval), the country, set or remove, the province, the
	// merge flag, and whether the whole kind is to be removed.
	Run(new CSetRallyPointCommand(false, Tag("FRA"), true, 1, true, false));
	Run(new CSetRallyPointCommand(true, Tag("FRA"), true, 1, true, false));
	Run(new CSetRallyPointCommand(false, Tag("FRA"), true, 3, true, false));
	Run(new CSetRallyPointCommand(false, Tag("FRA"), true, 1, false, false));
	// Land and naval points at province 1 count separately, so the list holds land 1, naval 1 and
	// land 3. The fourth command found land 1 and turned its merging off.
	ASSERT_EQ(france.GetRallyPoints().size(), 3u) << "setting one again only changes its merge flag";
	EXPECT_FALSE(france.FindRallyPoint(1, false)->IsMerging());
	Run(new CSetRallyPointCommand(false, Tag("FRA"), false, 4, true, false));
	EXPECT_EQ(france.GetRallyPoints().size(), 3u) << "no rally point there";
	Run(new CSetRallyPointCommand(false, Tag("FRA"), true, 0, true, false));
	EXPECT_EQ(france.GetRallyPoints().size(), 3u) << "province 0";
	// With the last flag set the province does not matter: the command names 2, yet the naval
	// point at 1 goes.
	Run(new CSetRallyPointCommand(true, Tag("FRA"), false, 2, true, true));
	ASSERT_EQ(france.GetRallyPoints().size(), 2u);
	EXPECT_EQ(france.FindRallyPoint(1, true), nullptr);
	EXPECT_NE(france.FindRallyPoint(3, false), nullptr);

	// The text is taken before Reset, so the two points found afterwards can come from nowhere but
	// the text.
	const std::string text = WrittenMembers(france);
	france.Reset();
	auto reader = ReaderOver(text + "\n}", "save.txt");
	france.Read(*reader);
	EXPECT_EQ(france.GetRallyPoints().size(), 2u) << "saved with the country";
}

TEST_F(ProvinceCommandsTest, ACapitalTakesAnyNameAndAConquestNeedsARealOwner)
{
	auto capital = ReaderOver("name = \"Fort Aubry\" location = 1\n}");
	CChangeProvinceCapitalNameCommand rename;
	rename.Read(*capital);
	// The command read here lives on the stack, so Run gets a heap copy from Clone.
	Run(rename.Clone("test"));
	EXPECT_EQ(Province(1).GetCapital(), "Fort Aubry");

	auto nobody = ReaderOver("province = 1 owner = \"---\"\n}");
	CConquerCommand refused;
	refused.Read(*nobody);
	EXPECT_FALSE(refused.IsValid());
	auto britain = ReaderOver("province = 1 owner = GBR\n}");
	CConquerCommand conquest;
	conquest.Read(*britain);
	Run(conquest.Clone("test"));
	EXPECT_EQ(Province(1).GetOwner(), Tag("GBR"));
	EXPECT_EQ(Province(1).GetController(), Tag("GBR"));
}

// Frankmark releases Venmark: of Venmark's cores, only those Frankmark both owns and controls go over, never
// Frankmark's capital; the two are overlord and vassal, close friends, and Venmark has a ruler of its own.
TEST_F(ProvinceCommandsTest, AReleasedVassalTakesItsCoresThatItsOverlordHoldsButNeverTheCapital)
{
	// Four provinces get a core of VEN, and one passes every condition: 1 is the capital, 4 is
	// owned by FRA but controlled by GBR, 5 belongs to GBR, and 3 is left.
	Own("FRA", 3);
	Own("FRA", 4, "GBR");
	Own("GBR", 5);
	Country("FRA").SetCapital(1);
	// The relation starts at 0, so the rise of 500 is cut to the upper bound of 200 that SetUp
	// sets.
	Country("FRA").SetRelation(Tag("VEN"), CFixedPoint());
	for (int id : {1, 3, 4, 5})
		Province(id).AddCore(Tag("VEN"), false);
	EXPECT_FALSE(CCreateVassalCommand(Tag("VEN"), CCountryTag()).IsValid());
	EXPECT_FALSE(CCreateVassalCommand(Tag("FRA"), Tag("FRA")).IsValid()) << "nobody's vassal of its own";
	EXPECT_FALSE(CCreateVassalCommand(Tag("GBR"), Tag("FRA")).IsValid()) << "Britain holds land";
	CCreateVassalCommand release(Tag("VEN"), Tag("FRA"));
	ASSERT_TRUE(release.IsValid());
	// A copy is run so that the original can be asked again at the end, when the changed state
	// makes it invalid.
	Run(new CCreateVassalCommand(release));
	EXPECT_EQ(Country("VEN").GetOwnedProvinces(), std::vector<int>{3});
	EXPECT_EQ(Province(1).GetOwner(), Tag("FRA")) << "the capital stays";
	EXPECT_EQ(Province(4).GetOwner(), Tag("FRA")) << "held by Britain";
	EXPECT_EQ(Province(5).GetOwner(), Tag("GBR"));
	EXPECT_EQ(Country("VEN").GetOverlordTag(), Tag("FRA"));
	EXPECT_TRUE(Country("FRA").GetRelation(Tag("VEN").GetIndex())->HasVassalAgreement());
	EXPECT_EQ(Country("FRA").GetRelation(Tag("VEN").GetIndex())->GetValue(), CFixedPoint(200)) << "500 up, held at the most";
	EXPECT_TRUE(Country("VEN").GetMonarch().IsRealMonarch());
	EXPECT_FALSE(release.IsValid()) << "Venmark holds land now";
}

// Britain, the naval power, leads a coalition against Frankmark, the land power, and only against it; a second one
// finds Britain in a coalition already.
TEST_F(ProvinceCommandsTest, ACoalitionIsFoundedAgainstTheGreatPowerItsLeaderMayLeadOneAgainst)
{
	m_State->SetLandDominantTag(Tag("FRA"));
	m_State->SetNavalDominantTag(Tag("GBR"));
	// The first command fails on its target, as VEN is not the land power; the second fails on its
	// leader, as VEN is not the naval power.
	EXPECT_FALSE(CCreateCoalitionCommand(Tag("GBR"), Tag("VEN")).IsValid());
	EXPECT_FALSE(CCreateCoalitionCommand(Tag("VEN"), Tag("FRA")).IsValid());
	CCreateCoalitionCommand found(Tag("GBR"), Tag("FRA"));
	ASSERT_TRUE(found.IsValid());
	Run(new CCreateCoalitionCommand(found));
	ASSERT_EQ(m_State->GetCoalitions().size(), 1u);
	EXPECT_EQ(m_State->GetCoalitions().front()->GetTarget(), Tag("FRA"));
	EXPECT_EQ(m_State->GetCoalitions().front()->GetLeader(), Tag("GBR"));
	EXPECT_FALSE(found.IsValid());
	EXPECT_EQ(TextRoundTrip(found).first, TextRoundTrip(found).second);
}

// Nothing in the game posts a release or a coalition: the host takes neither from a client, not even from the
// machine that leads the countries named.
TEST_F(ProvinceCommandsTest, NoClientReleasesAVassalOrFoundsACoalition)
{
	// Machine 2 leads GBR, and both commands name GBR, so the refusals do not come from a lack of
	// authority over the country.
	CPlayerInfo anna("Anna", 2);
	anna.SetTag(Tag("GBR"));
	m_State->AddPlayer(anna);
	m_State->SetController(Tag("GBR"), Tag("GBR").GetIndex(), CGameState::CONTROLLER_REMOTE_PLAYER);
	EXPECT_FALSE(CCreateVassalCommand(Tag("VEN"), Tag("GBR")).IsAllowedFrom(2));
	EXPECT_FALSE(CCreateCoalitionCommand(Tag("GBR"), Tag("FRA")).IsAllowedFrom(2));
	const auto [written, read] = TextRoundTrip(CCreateVassalCommand(Tag("VEN"), Tag("GBR")));
	EXPECT_NE(written.find("from=\"VEN\""), std::string::npos) << written;
	EXPECT_EQ(read, written);
}

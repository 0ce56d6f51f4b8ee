#include "StateEffectTestSupport.h"

namespace
{
using OwnershipEffectTest = CStateEffectWorld;

// In a province scope "this" is THIS's core on the scope's province; "from" puts the scope country's core on
// the FROM province.
TEST_F(OwnershipEffectTest, AddCoreWithThisAndFrom)
{
	CScriptScope child = m_Scope;
	Place(child, GBR, 3);
	ReadEffects("add_core = this")->Execute(child, 0);
	EXPECT_TRUE(Province(3)->IsCoreOf(Tag(FRA)));
	EXPECT_FALSE(Province(3)->IsCoreOf(Tag(GBR)));
	m_Scope.SetFromProvince(4);
	Run("add_core = from");
	EXPECT_TRUE(Province(4)->IsCoreOf(Tag(FRA)));
	EXPECT_NE(std::find(Country(FRA)->GetCoreProvinces().begin(), Country(FRA)->GetCoreProvinces().end(), 4),
			  Country(FRA)->GetCoreProvinces().end());
	EXPECT_TRUE(Country(FRA)->IsCachedDataDirty());
}

// A run of one keyword is one line; a core already there drops out of it, and alone shows nothing.
TEST_F(OwnershipEffectTest, CoresMergeIntoOneLine)
{
	EXPECT_EQ(Describe("add_core = 3\nadd_core = 4\nadd_core = 5"), "Core on \xA7YPROV3\xA7W,\xA7Y Vale\xA7W,\xA7Y PROV5\xA7W\n");
	// A run that ends in a core already there still names the others.
	EXPECT_EQ(Describe("add_core = 3\nadd_core = 4\nadd_core = 1"), "Core on \xA7YPROV3\xA7W,\xA7Y Vale\xA7W\n");
	EXPECT_EQ(Describe("add_core = 1"), "");
	Run("add_core = 1");
	EXPECT_EQ(Province(1)->GetCores().GetCount(), 1);
	EXPECT_EQ(Describe("remove_core = 1\nremove_core = 2\nremove_core = 3"),
			  "No core on \xA7YWestreach\xA7W,\xA7Y Lowfield\xA7W\n");
	Run("remove_core = 2");
	EXPECT_FALSE(Province(2)->IsCoreOf(Tag(FRA)));
	EXPECT_TRUE(Province(2)->IsCoreOf(Tag(VAL)));
	EXPECT_TRUE(m_Log.On(LOG_ERROR).empty());
}

TEST_F(OwnershipEffectTest, RemoveCoreFromTagInTheScopesProvince)
{
	Place(m_Scope, FRA, 2);
	EXPECT_EQ(Describe("remove_core_from = VAL"), "\xA7YValdoria\xA7W loses its core on \xA7YLowfield\xA7W\n");
	Run("remove_core_from = VAL");
	EXPECT_FALSE(Province(2)->IsCoreOf(Tag(VAL)));
	EXPECT_TRUE(Country(VAL)->IsCachedDataDirty());
	// The province complains of a core that is not there.
	Run("remove_core_from = VAL");
	EXPECT_EQ(m_Log.CountOn(LOG_ERROR), 1u);
}

// A claim on an own province or on a core is never made; another is made once and taken back.
TEST_F(OwnershipEffectTest, TemporaryClaims)
{
	EXPECT_EQ(Describe("add_temp_claim = 1"), "");
	Run("add_temp_claim = 1");
	EXPECT_FALSE(Country(FRA)->HasTempClaim(1));
	Place(m_Scope, VAL, 0);
	Run("add_temp_claim = 2");
	EXPECT_FALSE(Country(VAL)->HasTempClaim(2));
	Place(m_Scope, FRA, 0);
	EXPECT_EQ(Describe("add_temp_claim = 3\nadd_temp_claim = 4"), "Claim on \xA7YPROV3\xA7W,\xA7Y Vale\xA7W\n");
	Run("add_temp_claim = 3\nadd_temp_claim = 3");
	EXPECT_TRUE(Country(FRA)->HasTempClaim(3));
	EXPECT_EQ(Describe("add_temp_claim = 3"), "");
	EXPECT_EQ(Describe("remove_temp_claim = 3"), "No claim on \xA7YPROV3\xA7W\n");
	Run("remove_temp_claim = 3");
	EXPECT_FALSE(Country(FRA)->HasTempClaim(3));
	EXPECT_EQ(Describe("remove_temp_claim = 3"), "");
}

// Ids off the map are logged when read and act on nothing.
TEST_F(OwnershipEffectTest, ProvincesOffTheMap)
{
	auto effects = ReadEffects("add_core = 99\nremove_core = -1\nadd_temp_claim = 1000\nremove_temp_claim = 9\n");
	EXPECT_EQ(m_Log.CountOn(LOG_ERROR), 4u);
	EXPECT_EQ(effects->Describe(m_Scope, 0, "", 0), "");
	effects->Execute(m_Scope, 0);
	EXPECT_TRUE(Country(FRA)->GetTemporaryClaims().empty());
	EXPECT_EQ(Country(FRA)->GetCoreProvinces().size(), 2u);
}

// Control passes with its line; to the controller already there it shows nothing.
TEST_F(OwnershipEffectTest, ChangeController)
{
	Place(m_Scope, GBR, 3);
	m_Scope.MakeRoot();
	m_Scope.SetFromCountry(Tag(FRA));
	EXPECT_EQ(Describe("change_controller = from"), "\xA7YFrankmark\xA7W takes \xA7YPROV3\xA7W\n");
	Run("change_controller = from");
	EXPECT_EQ(Province(3)->GetController(), Tag(FRA));
	EXPECT_EQ(Describe("change_controller = FRA"), "");
	Run("change_controller = FRA");
	EXPECT_EQ(Province(3)->GetController(), Tag(FRA));
	// A tag that names no country is logged and takes nothing.
	Run("change_controller = ZZZ");
	EXPECT_EQ(Province(3)->GetController(), Tag(FRA));
	EXPECT_EQ(m_Log.CountOn(LOG_ERROR), 1u);
}

TEST_F(OwnershipEffectTest, SecedeProvince)
{
	Place(m_Scope, OST, 5);
	m_Scope.MakeRoot();
	// Without a rising the rebels take nothing.
	EXPECT_EQ(Describe("secede_province = REB"), "");
	Run("secede_province = REB");
	EXPECT_EQ(Province(5)->GetOwner(), Tag(OST));
	EXPECT_EQ(Describe("secede_province = VAL"), "\xA7YPROV5\xA7W goes to \xA7YValdoria\xA7W\n");
	// No earlier owner in the history: the controller, who already owns, keeps it.
	Run("secede_province = previous_owner");
	EXPECT_EQ(Province(5)->GetOwner(), Tag(OST));
	Province(5)->SetController(Tag(GBR), Today(), false);
	Run("secede_province = previous_owner");
	EXPECT_EQ(Province(5)->GetOwner(), Tag(GBR));
	Run("secede_province = VAL");
	EXPECT_EQ(Province(5)->GetOwner(), Tag(VAL));
	Run("secede_province = previous_owner");
	EXPECT_EQ(Province(5)->GetOwner(), Tag(GBR));
}
}

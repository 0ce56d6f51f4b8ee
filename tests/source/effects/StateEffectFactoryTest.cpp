/*
 * Checks that effect scripts are read into the right effect objects, without running them.
 * ReadEffects returns a parent effect whose children are the statements in script order, and the
 * tests look into those children. One test takes a table of keywords and compares the class and
 * the stored type of each child; the other reads special words as values and checks the flags they
 * leave. CStateEffectWorld supplies the ideas and governments that the scripts name.
 */
#include "StateEffectTestSupport.h"

#include "effects/AddAcceptedCultureEffect.h"
#include "effects/AddBuildingEffect.h"
#include "effects/AddCoreEffect.h"
#include "effects/AddIdeaEffect.h"
#include "effects/AddTempClaimEffect.h"
#include "effects/BaseTaxEffect.h"
#include "effects/CapitalEffect.h"
#include "effects/ChangeControllerEffect.h"
#include "effects/ChangeManpowerEffect.h"
#include "effects/ChangeProvinceNameEffect.h"
#include "effects/ChangeSiegeEffect.h"
#include "effects/ChangeTagEffect.h"
#include "effects/CitySizeEffect.h"
#include "effects/CultureEffect.h"
#include "effects/CultureGroupUnionEffect.h"
#include "effects/GovernmentEffect.h"
#include "effects/MultiplyCitySizeEffect.h"
#include "effects/NationalismEffect.h"
#include "effects/PrimaryCultureEffect.h"
#include "effects/RemoveAcceptedCultureEffect.h"
#include "effects/RemoveBuildingEffect.h"
#include "effects/RemoveCoreEffect.h"
#include "effects/RemoveCoreFromTagEffect.h"
#include "effects/RemoveIdeaEffect.h"
#include "effects/RemoveTempClaimEffect.h"
#include "effects/RenameCapitalEffect.h"
#include "effects/RevoltRiskEffect.h"
#include "effects/SecedeProvinceEffect.h"
#include "script/Keywords.h"

namespace
{
using StateEffectFactoryTest = CStateEffectWorld;

// The pointer form of dynamic_cast gives null on a mismatch instead of throwing. It also accepts
// classes derived from T, so this proves the kind of an effect and not its exact class.
template <class T>
bool Is(const CEffect& effect)
{
	return dynamic_cast<const T*>(&effect) != nullptr;
}

// Every keyword makes its class and records its keyword as the effect's type.
TEST_F(StateEffectFactoryTest, KeywordsMakeTheirClasses)
{
	// The log must be empty after the loop, so a new row needs a value that this world can read
	// without an error, such as the idea shipping from kStateEffectIdeas.
	const struct
	{
		const char* text;
		int keyword;
		// Each row stores its own instance of Is as a plain function pointer, which lets one table
		// hold a different class per row.
		bool (*is)(const CEffect&);
	} cases[] = {
		{"add_idea = shipping", KEYWORD_ADD_IDEA, Is<CAddIdeaEffect>},
		{"remove_idea = shipping", KEYWORD_REMOVE_IDEA, Is<CRemoveIdeaEffect>},
		{"government = monarchy", KEYWORD_GOVERNMENT, Is<CGovernmentEffect>},
		{"change_tag = GBR", KEYWORD_CHANGE_TAG, Is<CChangeTagEffect>},
		{"capital = 2", KEYWORD_CAPITAL, Is<CCapitalEffect>},
		{"primary_culture = frankish", KEYWORD_PRIMARY_CULTURE, Is<CPrimaryCultureEffect>},
		{"add_accepted_culture = frankish", KEYWORD_ADD_ACCEPTED_CULTURE, Is<CAddAcceptedCultureEffect>},
		{"remove_accepted_culture = frankish", KEYWORD_REMOVE_ACCEPTED_CULTURE, Is<CRemoveAcceptedCultureEffect>},
		{"culture_group_union = western", KEYWORD_CULTURE_GROUP_UNION, Is<CCultureGroupUnionEffect>},
		{"add_core = 2", KEYWORD_ADD_CORE, Is<CAddCoreEffect>},
		{"remove_core = 2", KEYWORD_REMOVE_CORE, Is<CRemoveCoreEffect>},
		{"remove_core_from = VAL", KEYWORD_REMOVE_CORE_FROM, Is<CRemoveCoreFromTagEffect>},
		{"add_temp_claim = 3", KEYWORD_ADD_TEMP_CLAIM, Is<CAddTempClaimEffect>},
		{"remove_temp_claim = 3", KEYWORD_REMOVE_TEMP_CLAIM, Is<CRemoveTempClaimEffect>},
		{"change_controller = GBR", KEYWORD_CHANGE_CONTROLLER, Is<CChangeControllerEffect>},
		{"secede_province = GBR", KEYWORD_SECEDE_PROVINCE, Is<CSecedeProvinceEffect>},
		{"base_tax = 1", KEYWORD_BASE_TAX, Is<CBaseTaxEffect>},
		{"citysize = 1", KEYWORD_CITYSIZE, Is<CCitySizeEffect>},
		{"multiply_citysize = 1.1", KEYWORD_MULTIPLY_CITYSIZE, Is<CMultiplyCitySizeEffect>},
		{"change_manpower = 1", KEYWORD_CHANGE_MANPOWER, Is<CChangeManpowerEffect>},
		{"revolt_risk = 1", KEYWORD_REVOLT_RISK, Is<CRevoltRiskEffect>},
		{"nationalism = 1", KEYWORD_NATIONALISM, Is<CNationalismEffect>},
		{"add_building = fort1", KEYWORD_ADD_BUILDING, Is<CAddBuildingEffect>},
		{"remove_building = fort1", KEYWORD_REMOVE_BUILDING, Is<CRemoveBuildingEffect>},
		{"culture = frankish", KEYWORD_CULTURE, Is<CCultureEffect>},
		{"change_province_name = Newhaven", KEYWORD_CHANGE_PROVINCE_NAME, Is<CChangeProvinceNameEffect>},
		{"rename_capital = Oldtown", KEYWORD_RENAME_CAPITAL, Is<CRenameCapitalEffect>},
		{"change_siege = 1", KEYWORD_CHANGE_SIEGE, Is<CChangeSiegeEffect>},
	};
	for (const auto& c : cases)
	{
		// The parent is kept in a local because its children are inspected through it until the
		// end of the pass.
		auto effects = ReadEffects(c.text);
		// This stops the test before the child at index 0 is used, which would be out of range if
		// the keyword had produced nothing.
		ASSERT_EQ(effects->GetChildren().size(), 1u) << c.text;
		EXPECT_TRUE(c.is(*effects->GetChildren()[0])) << c.text;
		// The type is compared as well as the class, so an effect of the right class made under
		// another keyword still fails.
		EXPECT_EQ(effects->GetChildren()[0]->GetType(), c.keyword) << c.text;
	}
	// The log is checked once for the whole table, so a failure here does not tell which row wrote
	// the line.
	EXPECT_TRUE(m_Log.On(LOG_ERROR).empty());
}

// The readers' flags: "this", "from", "REB", "current", "previous_owner" and "controller".
TEST_F(StateEffectFactoryTest, ValueWords)
{
	// The position of a statement is the index of its child below: the first add_core is 0 and
	// government is 5. Adding or moving a statement means changing the indices and casts with it.
	auto effects = ReadEffects("add_core = REB\nadd_core = from\nsecede_province = previous_owner\n"
							   "secede_province = controller\nprimary_culture = capital\ngovernment = REB\n");
	const auto& children = effects->GetChildren();
	// The static casts below do no checking of their own and rely on this count and order.
	ASSERT_EQ(children.size(), 6u);
	EXPECT_TRUE(static_cast<const CAddCoreEffect&>(*children[0]).IsFromRebels());
	// REB is kept as a flag alone; the value stays 0, so the word is not mistaken for a province.
	EXPECT_EQ(static_cast<const CAddCoreEffect&>(*children[0]).GetValue(), 0);
	// IsFrom is asked of the base effect, so this child needs no cast.
	EXPECT_TRUE(children[1]->IsFrom());
	EXPECT_TRUE(static_cast<const CSecedeProvinceEffect&>(*children[2]).IsPreviousOwner());
	// The word controller leaves the target tag invalid at reading, as it names no fixed country.
	EXPECT_FALSE(static_cast<const CSecedeProvinceEffect&>(*children[3]).GetTarget().IsValid());
	EXPECT_TRUE(static_cast<const CPrimaryCultureEffect&>(*children[4]).IsCapital());
	EXPECT_TRUE(static_cast<const CGovernmentEffect&>(*children[5]).IsFromRebels());
	EXPECT_TRUE(m_Log.On(LOG_ERROR).empty());
}
}

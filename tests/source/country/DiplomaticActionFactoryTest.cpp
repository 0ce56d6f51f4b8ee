#include "country/DiplomaticActionFactory.h"

#include "diplomacy/DiplomaticAction.h"
#include "diplomacy/PlaceholderAction.h"
#include "script/Keywords.h"

#include <gtest/gtest.h>

#include <memory>

// Every action keyword makes a new blank action of its own kind for the caller to keep; any other token gives the
// one shared placeholder, which the owning form turns into nothing.
TEST(DiplomaticActionFactory, MakesTheKeywordsActionOrTheSharedPlaceholder)
{
	const int actions[] = {KEYWORD_DECLAREWAR, KEYWORD_REQUESTPEACE, KEYWORD_ALLIANCEACTION, KEYWORD_GUARANTEEACTION,
		KEYWORD_MILACCESS, KEYWORD_OFFERMILACCESS, KEYWORD_INSULTACTION, KEYWORD_CALLACTION, KEYWORD_WARSUBSIDY,
		KEYWORD_SELLPROV, KEYWORD_SEND_EXPEDITIONARY_FORCE, KEYWORD_REQUEST_EXPEDITIONARY_FORCE,
		KEYWORD_RETURN_EXPEDITIONARY_FORCE, KEYWORD_INCREASE_RELATION_ACTION, KEYWORD_DECREASE_RELATION_ACTION,
		KEYWORD_JOIN_WAR_ACTION, KEYWORD_COALITION_PROMOTE};
	for (int type : actions)
	{
		std::unique_ptr<CDiplomaticAction> action(CreateDiplomaticAction(type));
		ASSERT_FALSE(CPlaceholderAction::IsShared(action.get())) << type;
		EXPECT_EQ(action->GetType(), type);
		EXPECT_FALSE(action->GetActor().IsValid()) << type;
		EXPECT_EQ(CreateOwnedDiplomaticAction(type)->GetType(), type);
	}
	for (int type : {0, int{KEYWORD_ALLIANCE}, int{KEYWORD_PROMOTE_LEADER}, int{KEYWORD_TREASURY}})
	{
		EXPECT_EQ(CreateDiplomaticAction(type), &CPlaceholderAction::GetShared()) << type;
		EXPECT_EQ(CreateOwnedDiplomaticAction(type), nullptr) << type;
	}
}

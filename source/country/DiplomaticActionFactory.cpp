/*
 * Turns a keyword into a blank diplomatic action. A registered maker is asked first and the
 * built-in classes come after it. Both creation functions share this path and differ only in what
 * an unknown keyword yields: CreateOwnedDiplomaticAction returns null, while
 * CreateDiplomaticAction returns the shared placeholder.
 */
#include "country/DiplomaticActionFactory.h"

#include "diplomacy/AllianceAction.h"
#include "diplomacy/CallAction.h"
#include "diplomacy/CoalitionPromoteAction.h"
#include "diplomacy/DeclareWarAction.h"
#include "diplomacy/DecreaseRelationAction.h"
#include "diplomacy/GuaranteeAction.h"
#include "diplomacy/IncreaseRelationAction.h"
#include "diplomacy/InsultAction.h"
#include "diplomacy/JoinWarAction.h"
#include "diplomacy/MilAccessAction.h"
#include "diplomacy/OfferMilAccessAction.h"
#include "diplomacy/PlaceholderAction.h"
#include "diplomacy/RequestPeaceAction.h"
#include "diplomacy/RequestExpeditionaryForceAction.h"
#include "diplomacy/ReturnExpeditionaryForceAction.h"
#include "diplomacy/SellProvAction.h"
#include "diplomacy/SendExpeditionaryForceAction.h"
#include "diplomacy/WarSubsidyAction.h"
#include "script/Keywords.h"

#include <map>
#include <mutex>

namespace
{
// Guards g_Makers, which both registration and creation reach.
std::mutex g_MakersMutex;
std::map<int, DiplomaticActionMaker> g_Makers;

// Returns a copy of the function pointer, so the maker runs after the lock is released. A maker
// can thus register or create actions itself without locking the same mutex twice.
DiplomaticActionMaker FindMaker(int type)
{
	const std::lock_guard<std::mutex> lock(g_MakersMutex);
	const auto found = g_Makers.find(type);
	return found != g_Makers.end() ? found->second : nullptr;
}
}

void RegisterDiplomaticActionMaker(int type, DiplomaticActionMaker maker)
{
	const std::lock_guard<std::mutex> lock(g_MakersMutex);
	// Registering again replaces the earlier maker, and erasing a keyword that has none does
	// nothing.
	if (maker != nullptr)
		g_Makers[type] = maker;
	else
		g_Makers.erase(type);
}

CDiplomaticAction* CreateDiplomaticAction(int type)
{
	std::unique_ptr<CDiplomaticAction> action = CreateOwnedDiplomaticAction(type);
	// The two results differ in ownership: release passes a new action to the caller, while the
	// placeholder stays shared. A caller must tell them apart before deleting.
	return action != nullptr ? action.release() : &CPlaceholderAction::GetShared();
}

std::unique_ptr<CDiplomaticAction> CreateOwnedDiplomaticAction(int type)
{
	// A registered maker has the final word. If it returns null, that null is passed on and the
	// switch is not tried.
	if (DiplomaticActionMaker maker = FindMaker(type))
		return maker();
	switch (type)
	{
	case KEYWORD_DECLAREWAR:
		return std::make_unique<CDeclareWarAction>();
	case KEYWORD_GUARANTEEACTION:
		return std::make_unique<CGuaranteeAction>();
	case KEYWORD_WARSUBSIDY:
		return std::make_unique<CWarSubsidyAction>();
	case KEYWORD_INSULTACTION:
		return std::make_unique<CInsultAction>();
	case KEYWORD_INCREASE_RELATION_ACTION:
		return std::make_unique<CIncreaseRelationAction>();
	case KEYWORD_DECREASE_RELATION_ACTION:
		return std::make_unique<CDecreaseRelationAction>();
	case KEYWORD_REQUESTPEACE:
		return std::make_unique<CRequestPeaceAction>();
	case KEYWORD_CALLACTION:
		return std::make_unique<CCallAction>();
	case KEYWORD_JOIN_WAR_ACTION:
		return std::make_unique<CJoinWarAction>();
	case KEYWORD_ALLIANCEACTION:
		return std::make_unique<CAllianceAction>();
	case KEYWORD_COALITION_PROMOTE:
		return std::make_unique<CCoalitionPromoteAction>();
	case KEYWORD_MILACCESS:
		return std::make_unique<CMilAccessAction>();
	case KEYWORD_OFFERMILACCESS:
		return std::make_unique<COfferMilAccessAction>();
	case KEYWORD_SELLPROV:
		return std::make_unique<CSellProvAction>();
	case KEYWORD_SEND_EXPEDITIONARY_FORCE:
		return std::make_unique<CSendExpeditionaryForceAction>();
	case KEYWORD_REQUEST_EXPEDITIONARY_FORCE:
		return std::make_unique<CRequestExpeditionaryForceAction>();
	case KEYWORD_RETURN_EXPEDITIONARY_FORCE:
		return std::make_unique<CReturnExpeditionaryForceAction>();
	default:
		// A new action class needs its own case above, or a registered maker, to be built from its
		// keyword.
		return nullptr;
	}
}

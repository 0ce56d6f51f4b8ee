/*
 * Holds the default answers that take or return owning pointers to types the header only declares:
 * an event popup is really made, while a diplomatic request or a map passed in is destroyed with
 * its parameter.
 */
#include "application/InGameViews.h"

#include "application/EventPopup.h"
#include "application/Idler.h"
#include "diplomacy/DiplomaticAction.h"
#include "effects/EventWindow.h"
#include "maprender/GraphicalMap.h"

std::unique_ptr<CPopup> CInGameViews::MakeEventPopup(std::unique_ptr<CEventWindow> window, CIdler& state)
{
	return std::make_unique<CEventPopup>(std::move(window), state);
}

void CInGameViews::ShowDiplomaticRequest(std::unique_ptr<CDiplomaticAction> request)
{
	(void)request;
}

CIdler* CInGameViews::MakeEndGameState(CEngineApplication& application, std::unique_ptr<CGraphicalMap> map)
{
	(void)application;
	(void)map;
	return nullptr;
}

#include "gamestate/IdlerServices.h"

#include "core/Log.h"

void CIdlerServices::AddInfoPopup(const std::string& title, const std::string& description)
{
	CLog("idlerservices", __LINE__, LOG_GAME) << title << ": " << description << std::endl;
}

bool CIdlerServices::AddLogMessage(const std::string& text)
{
	CLog("idlerservices", __LINE__, LOG_GAME) << text << std::endl;
	return true;
}

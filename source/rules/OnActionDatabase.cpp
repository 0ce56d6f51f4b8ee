/*
 * Stores on-actions read from script and fires their events by name. Read builds each one, gives
 * it to the owning vector and notes it in the name map; Fire looks the name up, tests triggers and
 * passes events to the event manager. Read has to run first, as Fire does nothing for an unknown
 * name.
 */
#include "rules/OnActionDatabase.h"

#include "core/Log.h"
#include "effects/Event.h"
#include "effects/EventManager.h"
#include "rules/OnAction.h"
#include "script/ScriptReader.h"
#include "script/Token.h"

namespace
{
COnActionDatabase* s_OnActionDatabase = nullptr;
}

COnActionDatabase* COnActionDatabase::GetInstance()
{
	if (s_OnActionDatabase == nullptr)
		s_OnActionDatabase = new COnActionDatabase();
	return s_OnActionDatabase;
}

void COnActionDatabase::DestroyInstance()
{
	delete s_OnActionDatabase;
	s_OnActionDatabase = nullptr;
}

COnActionDatabase::~COnActionDatabase() = default;

void COnActionDatabase::Read(CScriptReader& reader)
{
	while (reader.ReadStatement())
	{
		if (!reader.GetValue().IsType(TOKEN_OPEN_BRACE))
		{
			CLog("onaction", __LINE__, LOG_ERROR) << "On-action " << reader.GetKey().text << " has no block in "
												  << reader.GetFileName() << " line : " << reader.GetLine() << std::endl;
			continue;
		}
		auto action = std::make_unique<COnAction>(reader.GetKey().text);
		action->Read(reader);
		// The map holds a bare pointer, which survives the move into the vector. A repeated name
		// redirects the map entry, while the earlier on-action stays in the list.
		m_ByName[action->GetName()] = action.get();
		m_OnActions.push_back(std::move(action));
	}
	// Lists the whole store, so a second Read logs the earlier on-actions again.
	for (std::size_t i = 0; i < m_OnActions.size(); ++i)
	{
		const COnAction& action = *m_OnActions[i];
		CLog("onaction", __LINE__, LOG_SETUP) << "ActionList #" << i << " tag = " << action.GetName()
											  << " random events = " << action.GetRandomEvents().size()
											  << " events = " << action.GetEvents().size() << std::endl;
	}
}

const COnAction* COnActionDatabase::GetByName(const std::string& name) const
{
	const auto found = m_ByName.find(name);
	return found != m_ByName.end() ? found->second : nullptr;
}

void COnActionDatabase::Fire(const std::string& name, CScriptScope& scope)
{
	const COnAction* action = GetByName(name);
	if (action == nullptr)
		return;
	CEventManager* manager = CEventManager::GetInstance();
	for (int id : action->GetEvents())
	{
		CEvent* event = CEvent::Find(id);
		if (event != nullptr && event->EvaluateTrigger(scope))
			manager->FireEvent(*event, scope);
	}
	// The draw comes after the listed events; null means that it fell on "no event" or nothing was
	// possible.
	if (CEvent* event = action->PickRandomEvent(scope); event != nullptr && event->EvaluateTrigger(scope))
		manager->FireEvent(*event, scope);
}

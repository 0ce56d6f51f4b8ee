/*
 * Puts a new session and role in place of the application's earlier ones, and can undo that once.
 */
#include "frontend/SessionSwitch.h"

#include "application/EngineApplication.h"
#include "frontend/NetworkRole.h"
#include "network/Session.h"

#include <utility>

CSessionSwitch::CSessionSwitch(CEngineApplication& application, std::unique_ptr<CSession> tried, int role)
	: m_Application(application)
	, m_Earlier(application.TakeSession())
	, m_Role(GetNetworkRole())
{
	// The initialisers have already saved the earlier session and role, which these two calls
	// replace.
	m_Application.SetSession(std::move(tried));
	SetNetworkRole(role);
}

CSessionSwitch::~CSessionSwitch() = default;

void CSessionSwitch::SwitchBack(int disconnectWait)
{
	if (m_SwitchedBack)
		return;
	m_SwitchedBack = true;
	// The tried session is disconnected while the application still holds it.
	if (CSession* tried = m_Application.GetSession())
		tried->Disconnect(disconnectWait);
	m_Application.SetSession(std::move(m_Earlier));
	SetNetworkRole(m_Role);
}

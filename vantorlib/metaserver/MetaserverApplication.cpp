#include "metaserver/MetaserverApplication.h"

#include "metaserver/MetaserverIds.h"
#include "metaserver/MetaserverUser.h"

CMetaserverApplication::CMetaserverApplication()
	: CId(METASERVER_APPLICATION_ID)
{
}

CMetaserverApplication::~CMetaserverApplication() = default;

CMetaserverUser* CMetaserverApplication::FindUser(const std::string& name) const
{
	const auto found = m_UsersByName.find(name);
	return found != m_UsersByName.end() ? found->second : nullptr;
}

bool CMetaserverApplication::AddUser(std::unique_ptr<CMetaserverUser> user)
{
	if (user == nullptr || FindUser(user->GetName()) != nullptr)
		return false;
	m_UsersByName.emplace(user->GetName(), user.get());
	const int32_t id = user->GetId();
	m_UsersById.emplace_back(id, std::move(user));
	return true;
}

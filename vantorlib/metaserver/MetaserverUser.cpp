#include "metaserver/MetaserverUser.h"

CMetaserverUser::CMetaserverUser(std::string name, std::string digest, int32_t id, uint32_t host, uint16_t port, std::string salt)
	: m_Name(std::move(name))
	, m_PasswordDigest(std::move(digest))
	, m_Id(id)
	, m_Host(host)
	, m_Port(port)
	, m_Salt(std::move(salt))
{
}

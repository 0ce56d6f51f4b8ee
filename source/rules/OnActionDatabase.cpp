#include "rules/OnActionDatabase.h"

namespace
{
COnActionDatabase* s_Instance = nullptr;
}

COnActionDatabase* COnActionDatabase::GetInstance()
{
	if (s_Instance == nullptr)
		s_Instance = new COnActionDatabase();
	return s_Instance;
}

void COnActionDatabase::DestroyInstance()
{
	delete s_Instance;
	s_Instance = nullptr;
}

// The data gives no on-actions yet, so every name is unknown and fires nothing.
void COnActionDatabase::Fire(const std::string&, CScriptScope&)
{
}

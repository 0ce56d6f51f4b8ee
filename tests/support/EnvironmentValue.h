// Sets an environment variable for as long as it lives, then puts back what was there.
#pragma once

#include <stdlib.h>

#include <string>

class CEnvironmentValue
{
public:
	CEnvironmentValue(const char* name, const std::string& value) : m_Name(name)
	{
		const char* before = getenv(name);
		m_Had = before != nullptr;
		if (m_Had)
			m_Before = before;
		setenv(name, value.c_str(), 1);
	}
	~CEnvironmentValue()
	{
		if (m_Had)
			setenv(m_Name, m_Before.c_str(), 1);
		else
			unsetenv(m_Name);
	}
	CEnvironmentValue(const CEnvironmentValue&) = delete;
	CEnvironmentValue& operator=(const CEnvironmentValue&) = delete;

private:
	const char* m_Name;
	bool m_Had = false;
	std::string m_Before;
};

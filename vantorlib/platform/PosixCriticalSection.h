// The platform critical section: a recursive mutex shared by name, alive while any section of that name lives.
#pragma once

#include "core/CriticalSection.h"

class CPosixCriticalSection : public CCriticalSection
{
public:
	explicit CPosixCriticalSection(std::string name);
	// The last section of a name deletes its lock.
	~CPosixCriticalSection() override;

	bool TryEnter(int timeout) override;
	void Enter() override;
	void Leave() override;
	const std::string& GetName() const override { return m_Name; }

	// The name tables live from the platform system interface's construction to its destruction.
	static void CreateTables();
	static void DestroyTables();
	static bool TablesExist();

private:
	std::string m_Name;
};

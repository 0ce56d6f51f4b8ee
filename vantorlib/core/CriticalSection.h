// A recursive lock shared by name: every section created with one name excludes the others.
#pragma once

#include <string>

class CCriticalSection
{
public:
	virtual ~CCriticalSection() = default;
	// One attempt to take the lock without waiting; the argument is ignored.
	virtual bool TryEnter(int timeout) = 0;
	// Takes the lock, waiting as long as needed; the same thread may enter again.
	virtual void Enter() = 0;
	virtual void Leave() = 0;
	virtual const std::string& GetName() const = 0;
};

// Enters a section for the life of the scope; a null section is no lock.
class CCriticalSectionLock
{
public:
	explicit CCriticalSectionLock(CCriticalSection* section)
		: m_Section(section)
	{
		if (m_Section)
			m_Section->Enter();
	}
	~CCriticalSectionLock()
	{
		if (m_Section)
			m_Section->Leave();
	}
	CCriticalSectionLock(const CCriticalSectionLock&) = delete;
	CCriticalSectionLock& operator=(const CCriticalSectionLock&) = delete;

private:
	CCriticalSection* m_Section;
};

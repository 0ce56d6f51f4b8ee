/*
 * Keeps an atomic number in anonymous shared memory, so processes forked after its construction
 * see one value instead of copies of their own.
 */
#include "SharedNumber.h"

#include <sys/mman.h>

#include <new>
#include <stdexcept>

CSharedNumber::CSharedNumber(int32_t value)
{
	void* page = mmap(nullptr, sizeof(std::atomic<int32_t>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
	if (page == MAP_FAILED)
		throw std::runtime_error("no shared page for the test");
	m_Value = new (page) std::atomic<int32_t>(value);
}

CSharedNumber::~CSharedNumber()
{
	// Ends the mapping in the calling process only.
	munmap(m_Value, sizeof(std::atomic<int32_t>));
}

void CSharedNumber::Store(int32_t value)
{
	m_Value->store(value);
}

int32_t CSharedNumber::Load() const
{
	return m_Value->load();
}

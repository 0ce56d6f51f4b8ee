// One counted reference to a render resource, released when the holder lets go of it.
#pragma once

#include <utility>

template <class T>
class CResourceRef
{
public:
	CResourceRef() = default;
	// Takes over a reference the caller holds (as a Create call hands it out).
	explicit CResourceRef(T* resource) : m_Resource(resource) {}
	CResourceRef(const CResourceRef& other) : m_Resource(other.m_Resource)
	{
		if (m_Resource != nullptr)
			m_Resource->AddRef();
	}
	CResourceRef(CResourceRef&& other) noexcept : m_Resource(std::exchange(other.m_Resource, nullptr)) {}
	~CResourceRef() { Reset(); }
	CResourceRef& operator=(CResourceRef other) noexcept
	{
		std::swap(m_Resource, other.m_Resource);
		return *this;
	}

	// Holds a further reference to a resource someone else keeps too.
	static CResourceRef Share(T* resource)
	{
		if (resource != nullptr)
			resource->AddRef();
		return CResourceRef(resource);
	}

	void Reset()
	{
		if (m_Resource != nullptr)
			std::exchange(m_Resource, nullptr)->Release();
	}
	// Releases the resource held and hands out the slot a Create call fills.
	T** Receive()
	{
		Reset();
		return &m_Resource;
	}

	T* Get() const { return m_Resource; }
	T* operator->() const { return m_Resource; }
	explicit operator bool() const { return m_Resource != nullptr; }

private:
	T* m_Resource = nullptr;
};

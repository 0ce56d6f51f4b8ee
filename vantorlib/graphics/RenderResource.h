// A resource of a render device (buffer, texture, surface, declaration, program), shared by reference count.
#pragma once

#include <cstdint>

class CRenderResource
{
public:
	CRenderResource(const CRenderResource&) = delete;
	CRenderResource& operator=(const CRenderResource&) = delete;

	// Adds a reference and answers how many there are.
	uint32_t AddRef();
	// Drops a reference and answers how many are left; the last one deletes the resource.
	uint32_t Release();

protected:
	// A new resource holds the one reference its creator receives.
	CRenderResource() = default;
	// A part of another resource (a level of a texture) counts its references on its container,
	// which deletes it.
	explicit CRenderResource(CRenderResource* container) : m_Container(container) {}
	virtual ~CRenderResource() = default;

private:
	CRenderResource* m_Container = nullptr;
	uint32_t m_References = 1;
};

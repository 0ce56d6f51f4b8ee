/*
 * Forwards counting to the container when there is one; otherwise counts here.
 */
#include "graphics/RenderResource.h"

uint32_t CRenderResource::AddRef()
{
	if (m_Container != nullptr)
		return m_Container->AddRef();
	return ++m_References;
}

uint32_t CRenderResource::Release()
{
	if (m_Container != nullptr)
		return m_Container->Release();
	// Kept in a local, since members are gone after the delete.
	const uint32_t left = --m_References;
	if (left == 0)
		delete this;
	return left;
}

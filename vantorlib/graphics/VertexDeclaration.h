// The layout of a vertex across the streams of a draw: which field lies where and what it means.
#pragma once

#include <vector>

#include "graphics/RenderResource.h"
#include "graphics/RenderTypes.h"

class CVertexDeclaration : public CRenderResource
{
public:
	explicit CVertexDeclaration(std::vector<SVertexElement> elements) : m_Elements(std::move(elements)) {}

	const std::vector<SVertexElement>& GetElements() const { return m_Elements; }

private:
	std::vector<SVertexElement> m_Elements;
};

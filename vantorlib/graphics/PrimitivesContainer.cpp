/*
 * Makes vertex and index buffers, lends the vertices out for filling and draws them as a list,
 * strip or fan. The pool and the primitive kind have to be chosen before the buffers are made,
 * since both are read at that moment. Vertices are then filled between LockVertices and
 * UnlockVertices, and Draw uses the index buffer if there is one. A vertex count of 0 marks a
 * container with nothing to draw.
 */
#include "graphics/PrimitivesContainer.h"

#include "core/Log.h"
#include "graphics/RenderDevice.h"

void CPrimitivesContainer::CreateVertices(CRenderDevice* device, int count, int stride, uint32_t fvf, bool dynamic, bool keepContents)
{
	if (device == nullptr)
		return;
	const uint32_t usage = USAGE_WRITEONLY | (dynamic ? static_cast<uint32_t>(USAGE_DYNAMIC) : 0u);
	// The length is in bytes: 4 vertices of 24 bytes need 96.
	const uint32_t length = static_cast<uint32_t>(count) * static_cast<uint32_t>(stride);
	const RenderResult result = device->CreateVertexBuffer(length, usage, fvf, Pool(), m_Vertices.Receive());
	if (!Failed(result) && m_Vertices)
	{
		// The layout is recorded only once the buffer exists, as Draw and LockVertices rely on it.
		m_KeepContents = keepContents;
		m_Dynamic = dynamic;
		m_Stride = stride;
		m_VertexCount = count;
		m_FVF = fvf;
		return;
	}
	CLog("primitivescontainer", __LINE__, LOG_VANTOR_ERROR)
		<< "Error create vertices " << result << " " << usage << " " << count << " " << stride << " " << fvf << std::endl;
	if (m_Managed)
		CLog("primitivescontainer", __LINE__, LOG_VANTOR_ERROR) << "managed" << std::endl;
	if (dynamic)
		CLog("primitivescontainer", __LINE__, LOG_VANTOR_ERROR) << "dynamic" << result << usage << std::endl;
	// The zero count makes Draw return early, so it never binds the lost buffer.
	m_Stride = 0;
	m_VertexCount = 0;
	m_Vertices.Reset();
	device->TestCooperativeLevel();
}

void CPrimitivesContainer::CreateVerticesWithDeclaration(CVertexDeclaration* declaration, CRenderDevice* device, int count, int stride,
	uint32_t fvf, bool dynamic, bool keepContents)
{
	// Share adds a reference, so the caller may release its own and the container's stays valid.
	m_Declaration = CResourceRef<CVertexDeclaration>::Share(declaration);
	CreateVertices(device, count, stride, fvf, dynamic, keepContents);
}

void CPrimitivesContainer::CreateIndices(CRenderDevice* device, int count, bool shorts)
{
	if (device == nullptr)
		return;
	m_ShortIndices = shorts;
	// In a list each triangle takes three indices, so 12 give 4. In a strip or fan each index
	// after the first two adds a triangle, so 12 give 10.
	if (m_Kind == KIND_LIST)
		m_PrimitiveCount = count / 3;
	else if (m_Kind == KIND_STRIP || m_Kind == KIND_FAN)
		m_PrimitiveCount = count - 2;
	const uint32_t length = static_cast<uint32_t>(count) * (shorts ? 2u : 4u);
	const RenderResult result = device->CreateIndexBuffer(length, USAGE_WRITEONLY, shorts ? FORMAT_INDEX16 : FORMAT_INDEX32, Pool(), m_Indices.Receive());
	// Success is judged by the buffer itself; the result code only goes into the log.
	if (m_Indices)
		return;
	CLog("primitivescontainer", __LINE__, LOG_VANTOR_ERROR) << "HRESULT: " << result << std::endl;
	CLog("primitivescontainer", __LINE__, LOG_VANTOR_ERROR) << "Error create indices " << count << std::endl;
	if (m_Managed)
		CLog("primitivescontainer", __LINE__, LOG_VANTOR_ERROR) << "managed" << std::endl;
	if (shorts)
		CLog("primitivescontainer", __LINE__, LOG_VANTOR_ERROR) << "shorts" << std::endl;
	device->TestCooperativeLevel();
}

void* CPrimitivesContainer::LockVertices()
{
	if (!m_Vertices)
		return nullptr;
	// Discarding hands out fresh memory without waiting for the device, but the old vertices are
	// lost, so the caller must write every vertex it wants drawn. It is allowed on dynamic buffers
	// only.
	return m_Vertices->Lock(0, 0, (m_Dynamic && !m_KeepContents) ? static_cast<uint32_t>(LOCK_DISCARD) : 0u);
}

void CPrimitivesContainer::UnlockVertices()
{
	if (m_Vertices)
		m_Vertices->Unlock();
}

void CPrimitivesContainer::Draw(CRenderDevice* device)
{
	if (m_VertexCount == 0 || device == nullptr)
		return;
	if (m_FVF != 0)
		device->SetFVF(m_FVF);
	// Set after the vertex format because the later of the two calls wins on the device; a
	// declaration therefore decides the layout.
	if (m_Declaration)
		device->SetVertexDeclaration(m_Declaration.Get());
	device->SetStreamSource(0, m_Vertices.Get(), 0, static_cast<uint32_t>(m_Stride));
	device->SetIndices(m_Indices.Get());
	const uint32_t vertices = static_cast<uint32_t>(m_VertexCount);
	if (m_Kind == KIND_STRIP || m_Kind == KIND_FAN)
	{
		const EPrimitiveType type = m_Kind == KIND_STRIP ? PRIMITIVE_TRIANGLESTRIP : PRIMITIVE_TRIANGLEFAN;
		if (m_Indices)
			device->DrawIndexedPrimitive(type, 0, 0, vertices, 0, static_cast<uint32_t>(m_PrimitiveCount));
		else
			device->DrawPrimitive(type, 0, vertices - 2);
	}
	else if (m_Kind == KIND_LIST)
	{
		if (m_Indices)
			device->DrawIndexedPrimitive(PRIMITIVE_TRIANGLELIST, 0, 0, vertices, 0, static_cast<uint32_t>(m_PrimitiveCount));
		else
			device->DrawPrimitive(PRIMITIVE_TRIANGLELIST, 0, vertices / 3);
	}
}

void CPrimitivesContainer::Release()
{
	// The kind, the pool choice and the stride are kept, so buffers made later use the same kind
	// and pool.
	m_Vertices.Reset();
	m_Indices.Reset();
	m_Declaration.Reset();
	m_VertexCount = 0;
	m_PrimitiveCount = 0;
	m_FVF = 0;
}

/*
 * Keeps render objects in a tree of doubly linked sibling lists and passes world matrices down it.
 * The links do not own anything: deleting a parent leaves its children alive.
 */
#include "graphics/RenderObject.h"

namespace
{
	int g_LiveRenderObjects = 0;
}

CRenderObject::CRenderObject()
{
	++g_LiveRenderObjects;
}

CRenderObject::~CRenderObject()
{
	--g_LiveRenderObjects;
	// The qualified name makes plain that the base version runs, since derived parts are already
	// gone.
	CRenderObject::Detach();
	for (CRenderObject* child = m_FirstChild; child != nullptr; child = child->m_Next)
		child->m_Parent = nullptr;
}

int CRenderObject::GetLiveCount()
{
	return g_LiveRenderObjects;
}

const std::string& CRenderObject::EmptyText()
{
	static const std::string empty;
	return empty;
}

bool CRenderObject::Detach()
{
	// Neighbours and the parent's end pointers are mended before the object's own links are
	// cleared, since both steps read them.
	if (m_Next != nullptr)
		m_Next->m_Previous = m_Previous;
	if (m_Previous != nullptr)
		m_Previous->m_Next = m_Next;
	if (m_Parent != nullptr)
	{
		if (m_Parent->m_FirstChild == this)
			m_Parent->m_FirstChild = m_Next;
		if (m_Parent->m_LastChild == this)
			m_Parent->m_LastChild = m_Previous;
	}
	m_Parent = nullptr;
	m_Previous = nullptr;
	m_Next = nullptr;
	return true;
}

void CRenderObject::AttachLast(CRenderObject* parent)
{
	Detach();
	if (parent->m_LastChild != nullptr)
	{
		parent->m_LastChild->m_Next = this;
		m_Previous = parent->m_LastChild;
	}
	else
		parent->m_FirstChild = this;
	parent->m_LastChild = this;
	m_Parent = parent;
}

void CRenderObject::AttachFirst(CRenderObject* parent)
{
	Detach();
	if (parent->m_FirstChild != nullptr)
	{
		parent->m_FirstChild->m_Previous = this;
		m_Next = parent->m_FirstChild;
	}
	else
		parent->m_LastChild = this;
	parent->m_FirstChild = this;
	m_Parent = parent;
}

void CRenderObject::InsertAfter(CRenderObject* sibling)
{
	// A sibling outside any tree gives no list to join.
	if (sibling->m_Parent == nullptr)
		return;
	// There is no Detach here, so an object still linked elsewhere would leave its old neighbours
	// pointing at it.
	m_Parent = sibling->m_Parent;
	m_Previous = sibling;
	m_Next = sibling->m_Next;
	if (m_Next != nullptr)
		m_Next->m_Previous = this;
	sibling->m_Next = this;
	if (m_Parent->m_LastChild == sibling)
		m_Parent->m_LastChild = this;
}

void CRenderObject::UpdateWorldMatrix()
{
	if (m_Parent != nullptr)
		m_World = MatrixMultiply(m_Local, m_Parent->m_World);
	UpdateChildren();
}

void CRenderObject::UpdateChildren()
{
	for (CRenderObject* child = m_FirstChild; child != nullptr; child = child->m_Next)
	{
		// The child's matrix must be set before the recursion, because the grandchildren multiply
		// by it.
		child->m_World = MatrixMultiply(child->m_Local, m_World);
		child->UpdateChildren();
	}
}

void CRenderObject::SetColor(const CColor& color, bool flag)
{
	m_ColorFlag = flag;
	m_Color = color;
	// Alpha 0.99 counts as transparent, 1.0 does not.
	SetTransparent(color.GetAlpha() < 1.0f);
}

// The tile sprites: the sprite effect's parameters with the texture repeated over the quad (texture coordinates above
// 1 wrap around). The picture looks the same in every button state: tiles are backgrounds.

parameters
{
	mat4 WorldViewProjectionMatrix;
	float vXOffset = 0.0;
	vec4 Color = vec4(1.0, 1.0, 1.0, 1.0);
	sampler2D tex0 { AddressU = Wrap; AddressV = Wrap; MinFilter = Point; MagFilter = Point; MipFilter = None; }
}

varyings
{
	vec2 uv;
}

vertex
{
	vec4 Sprite()
	{
		uv = vec2(vantor_TexCoord0.x + vXOffset, vantor_TexCoord0.y);
		return WorldViewProjectionMatrix * vantor_Position;
	}
}

fragment
{
	vec4 Picture()
	{
		return texture(tex0, uv) * Color;
	}
}

technique up
{
	pass
	{
		vertex = Sprite;
		fragment = Picture;
		AlphaBlendEnable = true;
		SrcBlend = SrcAlpha;
		DestBlend = InvSrcAlpha;
		ZEnable = false;
		CullMode = None;
	}
}

technique over
{
	pass
	{
		vertex = Sprite;
		fragment = Picture;
		AlphaBlendEnable = true;
		SrcBlend = SrcAlpha;
		DestBlend = InvSrcAlpha;
		ZEnable = false;
		CullMode = None;
	}
}

technique down
{
	pass
	{
		vertex = Sprite;
		fragment = Picture;
		AlphaBlendEnable = true;
		SrcBlend = SrcAlpha;
		DestBlend = InvSrcAlpha;
		ZEnable = false;
		CullMode = None;
	}
}

technique disable
{
	pass
	{
		vertex = Sprite;
		fragment = Picture;
		AlphaBlendEnable = true;
		SrcBlend = SrcAlpha;
		DestBlend = InvSrcAlpha;
		ZEnable = false;
		CullMode = None;
	}
}

// Information shown over provinces: a texture laid on the map at a place and scale, tinted and faded.

parameters
{
	mat4 WorldViewProjectionMatrix;
	vec4 Color = vec4(1.0, 1.0, 1.0, 1.0);
	sampler2D tex0 { AddressU = Clamp; AddressV = Clamp; MinFilter = Linear; MagFilter = Linear; MipFilter = None; }
}

varyings
{
	vec2 uv;
}

vertex
{
	vec4 Info()
	{
		uv = vantor_TexCoord0.xy;
		return WorldViewProjectionMatrix * vantor_Position;
	}
}

fragment
{
	vec4 Tinted()
	{
		return texture(tex0, uv) * Color;
	}
}

technique MapInfo
{
	pass
	{
		vertex = Info;
		fragment = Tinted;
		AlphaBlendEnable = true;
		SrcBlend = SrcAlpha;
		DestBlend = InvSrcAlpha;
		ZWriteEnable = false;
		CullMode = None;
	}
}

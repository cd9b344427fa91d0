#include "Check.h"

namespace lumo {

Check::Kesh::KeshData Check::Kesh::KeshData::decode(json::Reader &r)
{
    KeshData d;
    d.url = r.optional<QString>("url");
    d.furl = r.optional<QString>("furl");
    d.hlsport = r.optional<QString>("hlsport");
    d.s3port = r.optional<QString>("s3port");
    d.logo = r.optional<QString>("logo");
    d.playerlogo = r.optional<QString>("playerlogo");
    d.fbpage = r.optional<QString>("fbpage");
    d.title = r.optional<QString>("title");
    d.cAddress = r.optional<QString>("cAddress");
    d.proto = r.optional<QString>("proto");
    d.belongTo = r.optional<QString>("belongTo");
    d.support_kesh = r.optional<QString>("support_kesh");
    d.has_watch = r.optional<bool>("has_watch");
    d.country = r.optional<QString>("country");
    d.city = r.optional<QString>("city");
    d.isp = r.optional<QString>("isp");
    return d;
}

Check::Kesh Check::Kesh::decode(json::Reader &r)
{
    Kesh k;
    k.status = r.optional<QString>("status");
    k.message = r.optional<QString>("message");
    k.data = r.optional<KeshData>("data");
    return k;
}

Check::TV::TVData Check::TV::TVData::decode(json::Reader &r)
{
    TVData d;
    d.url = r.optional<QString>("url");
    d.hlsport = r.optional<QString>("hlsport");
    d.httpPort = r.optional<QString>("httpPort");
    d.title = r.optional<QString>("title");
    return d;
}

Check::TV Check::TV::decode(json::Reader &r)
{
    TV t;
    t.status = r.optional<QString>("status");
    t.message = r.optional<QString>("message");
    t.data = r.optional<TVData>("data");
    return t;
}

Check Check::decode(json::Reader &r)
{
    Check c;
    c.kesh = r.optional<Kesh>("kesh");
    c.tv = r.optional<TV>("tv");
    c.passed = r.optional<std::vector<QString>>("passed");
    return c;
}

QString Check::apiAddress() const
{
    const std::optional<Kesh::KeshData> data = kesh ? kesh->data : std::nullopt;
    if (!data)
        return QStringLiteral("/");
    return data->proto.value_or(QString()) + data->url.value_or(QString()) + QLatin1Char('/');
}

bool Check::isBeta(const std::optional<QString> &version) const
{
    const QString mine = version.value_or(QString());
    if (!passed)
        return true;
    for (const QString &released : *passed) {
        if (released == mine)
            return false;
    }
    return true;
}

bool Check::showsTV(bool beta) const
{
    return kesh && kesh->data && kesh->data->has_watch.value_or(false) && !beta;
}

CheckApplicationUpdate CheckApplicationUpdate::decode(json::Reader &r)
{
    CheckApplicationUpdate u;
    u.code = r.required<QString>("code");
    u.message = r.required<QString>("message");
    u.version = r.required<QString>("version");
    u.url = r.required<QString>("url");
    u.force = r.required<qint64>("force");
    return u;
}

} // namespace lumo

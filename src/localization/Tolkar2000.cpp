/*
 * Wraps the dictionary for Qt. Keys, arguments and texts are converted to cp1252 on the way in and
 * back on the way out, and a refused load is reported on standard error. TranslateObject walks an
 * object's readable properties, found once per class, and writes back each text that starts with
 * the key prefix. TranslateComponent repeats this down the tree of children. When collecting is
 * on, the destructor writes the file of missed keys into the working directory.
 */
#include "localization/Tolkar2000.h"

#include "localization/Cp1252.h"
#include "platform/Translatable.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMetaProperty>
#include <QObject>
#include <QVariant>

#include <cstdio>
#include <fstream>

namespace {
bool isObjectList(const QMetaType& type) { return type == QMetaType::fromType<QObjectList>(); }
} // namespace

TTolkar2000::TTolkar2000(const QString& appName)
    : dictionary(ToCp1252(appName)),
      executablePath(QCoreApplication::instance() != nullptr
                         ? QCoreApplication::applicationFilePath()
                         : QStringLiteral("centrova")) {
    dictionary.OnTranslated = [this](const std::string& key, std::string& text) {
        if (OnTranslated) {
            QString t = FromCp1252(text);
            OnTranslated(this, FromCp1252(key), t);
            // The text is converted to QString and back only when a handler is set; the handler
            // sees the key as asked, not its normalised form.
            text = ToCp1252(t);
        }
    };
}

TTolkar2000::~TTolkar2000() {
    if (!dictionary.AutoCreateItlFile) {
        return;
    }
    // A destructor must not throw, so any exception from building the path or writing the file is
    // caught and reported instead.
    try {
        const QString path = ItlFilePath();
        if (!dictionary.WriteItlFile(QFile::encodeName(path).toStdString())) {
            std::fprintf(stderr, "centrova: cannot write the dictionary of missed keys to %s\n",
                         QFile::encodeName(path).constData());
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "centrova: cannot write the dictionary of missed keys: %s\n",
                     e.what());
    } catch (...) {
        std::fprintf(stderr, "centrova: cannot write the dictionary of missed keys\n");
    }
}

QString TTolkar2000::ItlFilePath() const {
    return QDir::current().filePath(
        QFile::decodeName(TItlDictionary::ItlFileName(QFile::encodeName(executablePath).toStdString())
                              .c_str()));
}

namespace {

bool refused(const QString& what) {
    std::fprintf(stderr, "centrova: %s holds more than %zu entries; it is not used\n",
                 qUtf8Printable(what), TItlDictionary::MaxEntries);
    // Returning false lets the loaders end in "load || refused(...)", which prints the message
    // only when the load fails.
    return false;
}

} // namespace

bool TTolkar2000::LoadFromStream(std::istream& stream) {
    return dictionary.LoadFromStream(stream) || refused(QStringLiteral("the dictionary"));
}

bool TTolkar2000::LoadFromFile(const QString& path) {
    std::ifstream file(QFile::encodeName(path).toStdString(), std::ios::binary);
    if (!file) {
        // A file that cannot be opened gives false with no message; only a refused file is
        // reported.
        return false;
    }
    return dictionary.LoadFromStream(file) ||
           refused(QStringLiteral("the dictionary %1").arg(QDir::toNativeSeparators(path)));
}

QString TTolkar2000::Translate(const QString& key, const QStringList& args) {
    std::vector<std::string> bytes;
    bytes.reserve(static_cast<std::size_t>(args.size()));
    for (const QString& a : args) {
        bytes.push_back(ToCp1252(a));
    }
    return FromCp1252(dictionary.Translate(ToCp1252(key), bytes));
}

QString TTolkar2000::translateValue(const QString& value) {
    // The prefix is dropped by its length: "TK_Save" is looked up as "Save".
    return Translate(value.mid(KeyPrefix().size()));
}

const std::vector<TTolkar2000::TTextProperty>& TTolkar2000::textProperties(const QMetaObject* mo) {
    const auto known = classes.find(mo);
    if (known != classes.end()) {
        return known->second;
    }
    std::vector<TTextProperty> found;
    // Qt numbers properties inherited first, then in declaration order.
    for (int i = 0; i < mo->propertyCount(); ++i) {
        const QMetaProperty p = mo->property(i);
        const QByteArrayView name(p.name());
        // objectName and Name are never translated, and neither is a property that cannot be read.
        if (name == "objectName" || name == "Name" || !p.isReadable()) {
            continue;
        }
        const QMetaType type = p.metaType();
        if (type == QMetaType::fromType<QString>()) {
            found.push_back({p, TTextProperty::Text});
        } else if (type == QMetaType::fromType<QStringList>()) {
            found.push_back({p, TTextProperty::TextList});
        } else if (isObjectList(type)) {
            found.push_back({p, TTextProperty::ObjectList});
        } else if (type.flags().testFlag(QMetaType::PointerToQObject)) {
            found.push_back({p, TTextProperty::Object});
        }
    }
    // Each class is scanned once and cached by its meta-object, even when it has no text
    // properties and the list is empty.
    return classes.emplace(mo, std::move(found)).first->second;
}

void TTolkar2000::TranslateObject(QObject* obj) {
    if (obj == nullptr) {
        return;
    }
    bool allow = true;
    if (OnBeforeTranslateObject) {
        OnBeforeTranslateObject(this, obj, allow);
    }
    // A handler that clears allow skips this object and everything reached through its properties;
    // TranslateComponent still visits its children.
    if (!allow) {
        return;
    }
    const QString prefix = KeyPrefix();
    // The table's lists stay in place while a nested walk adds classes to it.
    for (const TTextProperty& t : textProperties(obj->metaObject())) {
        const QMetaProperty& p = t.Property;
        switch (t.Kind) {
        case TTextProperty::Text: {
            const QString value = p.read(obj).toString();
            // Only a writable text with the prefix in its exact case is replaced, so "tk_Save" is
            // left as it is.
            if (p.isWritable() && value.startsWith(prefix, Qt::CaseSensitive)) {
                p.write(obj, translateValue(value));
            }
            break;
        }
        case TTextProperty::TextList: {
            QStringList items = p.read(obj).toStringList();
            bool changed = false;
            // Items are translated last to first, so missed keys from one list are recorded in
            // reverse order. The list is written back once, and only if an item changed.
            for (qsizetype k = items.size() - 1; k >= 0; --k) {
                if (items[k].startsWith(prefix, Qt::CaseSensitive)) {
                    items[k] = translateValue(items[k]);
                    changed = true;
                }
            }
            if (changed && p.isWritable()) {
                p.write(obj, items);
            }
            break;
        }
        case TTextProperty::ObjectList:
            // A collection: its items one by one, in order.
            for (QObject* item : p.read(obj).value<QObjectList>()) {
                TranslateObject(item);
            }
            break;
        case TTextProperty::Object: {
            // Objects marked translatable (axis settings) may hold caption keys; fonts, pens
            // and controls reached through properties are not visited.
            QObject* target = p.read(obj).value<QObject*>();
            // A null or untranslatable object gives a null pointer here and is skipped.
            if (dynamic_cast<ITranslatable*>(target) != nullptr) {
                TranslateObject(target);
            }
            break;
        }
        }
    }
}

void TTolkar2000::TranslateComponent(QObject* component) {
    if (component == nullptr) {
        return;
    }
    TranslateObject(component);
    // Children can change while their captions are set (a widget may create helpers), so
    // walk a copy of the list taken now.
    const QObjectList owned = component->children();
    for (QObject* child : owned) {
        // Each child is walked with its own children, depth first, each parent before its
        // children.
        TranslateComponent(child);
    }
}

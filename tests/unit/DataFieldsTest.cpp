/*
 * Checks each row of the class id table in three ways: the fields of its reflection record exist
 * in the registered class, values written through those fields read back from the object's
 * template, and an object reused from the pool has a new one's defaults except for a short list of
 * kept fields. The last two tests take an object with prepared, change it with setAllUnlike and
 * read it as a name-to-value map with fieldsOf. The reuse test must release the object before it
 * prepares another, since it expects the pool to return the same one.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "ClassIdTable.h"
#include "TestData.h"
#include "engine/Lib.h"
#include "engine/MDisplayObject.h"
#include "engine/system/ClassInfo.h"
#include "engine/system/ClassRegistry.h"
#include "engine/system/ReflectionField.h"
#include "engine/system/ReflectionRecord.h"

using engine::Lib;
using engine::MDisplayObject;
using engine::system::ClassInfo;
using engine::system::ClassRegistry;
using engine::system::Rect;
using engine::system::ReflectionField;
using engine::system::ReflectionRecord;
using engine::system::Value;

namespace {

using Fields = std::map<std::string, Value>;

// Fields that a pooled object keeps when it is handed out again; the template or game code sets them.
struct KeptField {
    // Matched with isA, so an entry for engine.MButton also covers the classes derived from it.
    const char* cls;
    const char* field;
};
constexpr KeptField kKeptOnReuse[] = {
    {"engine.MButton", "tag"},        {"engine.MButton", "enabled"},   {"engine.MButton", "hotKey"},
    {"engine.MButton", "clickSound"}, {"engine.MButton", "overSound"}, {"engine.MTextField", "space"},
};

bool keptOnReuse(const ClassInfo& cls, const std::string& field) {
    // The field name is compared first, so the registry is asked only on a match; the class names
    // in the table must be registered, because the result of find is dereferenced.
    for (const KeptField& k : kKeptOnReuse)
        if (field == k.field && cls.isA(*ClassRegistry::find(k.cls))) return true;
    return false;
}

// A value unlike `from` and unlike what the record's other fields get (the n-th field moves by n), so a
// field bound to the wrong member shows up.
Value unlike(const Value& from, int type, int n, const std::string& name) {
    switch (type) {
    case ReflectionField::STRING:
    case ReflectionField::CALL:
    case ReflectionField::TRANSLATABLE:
    case ReflectionField::REF: return Value(from.toText() + name);
    // A bool has just one other value, so n plays no part here.
    case ReflectionField::BOOL: return Value(!from.toBool());
    case ReflectionField::RECTANGLE: {
        const Rect r = from.toRect();
        // Each part moves by its own amount, so swapped parts show up too: with n = 2, {0, 0, 10,
        // 10} becomes {2, -2, 14, 16}.
        return Value(Rect{r.x + n, r.y - n, r.width + 2 * n, r.height + 3 * n});
    }
    default: return Value(from.toNumber() + n);
    }
}

std::string show(const Value& v) {
    if (v.kind() != Value::Kind::Rectangle) return v.toText();
    const Rect r = v.toRect();
    return Value::numberToText(r.x) + "d" + Value::numberToText(r.y) + "d" + Value::numberToText(r.width) + "d" +
           Value::numberToText(r.height);
}

void expectField(const std::string& name, const Value& got, const Value& want) {
    EXPECT_TRUE(got == want) << name << " is " << show(got) << ", expected " << show(want);
}

Fields fieldsOf(MDisplayObject& object) {
    const engine::ObjectTemplate t = Lib::objToArray(object);
    return Fields(t.fields.begin(), t.fields.end());
}

struct DataClass {
    ClassInfo* cls;
    const ReflectionRecord* record;
};

class DataFieldsTest : public ::testing::Test {
protected:
    void SetUp() override { testing_support::loadClassTables(); }

    static DataClass dataClass(const testing_support::ClassRow& row) {
        return {ClassRegistry::find(Lib::classNameForId(row.id)), Lib::getReflectionByID(row.id)};
    }

    // Taken from the pool and prepared, as the library does before it assigns a template's fields.
    static MDisplayObject* prepared(ClassInfo& cls) {
        auto* object = dynamic_cast<MDisplayObject*>(cls.create());
        object->newPreConstruction();
        return object;
    }

    // Gives every field of the record a value unlike the object's current one and returns what was set.
    static Fields setAllUnlike(const DataClass& c, MDisplayObject& object) {
        // Read once before the first write, so each new value is derived from the untouched
        // object. A record field that the template lacks makes at() throw.
        const Fields current = fieldsOf(object);
        Fields set;
        // Counts from 1 because an offset of 0 would leave numbers and rectangles unchanged.
        int n = 1;
        for (const auto& [name, type] : c.record->fields) {
            const Value v = unlike(current.at(name), type, n++, name);
            c.cls->field(name)->set(object, v);
            set.emplace(name, v);
        }
        return set;
    }
};

}  // namespace

TEST_F(DataFieldsTest, EveryFieldOfTheTableIsADataFieldDeclaredOnceInTheClassChain) {
    for (const testing_support::ClassRow& row : testing_support::kClassIds) {
        SCOPED_TRACE(row.name);
        const DataClass c = dataClass(row);
        ASSERT_NE(c.cls, nullptr);
        ASSERT_NE(c.record, nullptr);
        for (const auto& [name, type] : c.record->fields) {
            SCOPED_TRACE(name);
            const engine::system::FieldInfo* f = c.cls->field(name);
            ASSERT_NE(f, nullptr) << "the class lacks the field";
            EXPECT_FALSE(f->isSlot());
            int declarations = 0;
            // Sums over the whole base chain, since a lookup by name alone would also succeed if a
            // subclass declared an inherited field again.
            for (const ClassInfo* k = c.cls; k; k = k->base()) declarations += static_cast<int>(k->ownFields().count(name));
            EXPECT_EQ(declarations, 1);
        }
    }
}

TEST_F(DataFieldsTest, EveryFieldSetFromTheRecordComesBackInTheObjectsTemplate) {
    for (const testing_support::ClassRow& row : testing_support::kClassIds) {
        SCOPED_TRACE(row.name);
        const DataClass c = dataClass(row);
        ClassInfo& cls = *c.cls;
        MDisplayObject* object = prepared(cls);
        const Fields set = setAllUnlike(c, *object);
        const Fields got = fieldsOf(*object);
        // With equal sizes and each set name found below, the template can hold no field that the
        // record lacks.
        ASSERT_EQ(got.size(), set.size());
        for (const auto& [name, value] : set) expectField(name, got.at(name), value);
        cls.release(object);
    }
}

TEST_F(DataFieldsTest, ReusedObjectsStartFromTheDefaultsOfANewOne) {
    for (const testing_support::ClassRow& row : testing_support::kClassIds) {
        SCOPED_TRACE(row.name);
        const DataClass c = dataClass(row);
        ClassInfo& cls = *c.cls;
        MDisplayObject* object = prepared(cls);
        const Fields fresh = fieldsOf(*object);
        const Fields set = setAllUnlike(c, *object);
        cls.release(object);

        MDisplayObject* reused = prepared(cls);
        // Without the same object the comparison below would prove nothing, as a newly made one
        // has its defaults anyway.
        ASSERT_EQ(reused, object) << "the pool hands back the released object";
        const Fields after = fieldsOf(*reused);
        for (const auto& [name, value] : after)
            expectField(name, value, keptOnReuse(cls, name) ? set.at(name) : fresh.at(name));
        cls.release(reused);
    }
}

#pragma once

#include <cstdint>
#include <memory>
#include <vector>

// A circular singly linked list that owns its nodes. Node is a record with a
// `Node* next` member. Cleared nodes are kept for the next appends, so a list
// that is filled and cleared again and again (the search's move lists, the
// draw queue) allocates only while it grows beyond its largest size so far.
template <typename Node>
class RingList {
public:
    std::int32_t count = 0;
    Node* head = nullptr;
    Node* tail = nullptr;
    Node* cursor = nullptr;

    RingList() = default;
    RingList(const RingList&) = delete;
    RingList& operator=(const RingList&) = delete;

    // Appends a copy of the node's data; the list sets the link.
    Node* Append(const Node& value)
    {
        Node* node = Acquire();
        *node = value;
        if (count == 0) {
            head = tail = cursor = node;
        } else {
            tail->next = node;
            tail = node;
        }
        node->next = head;
        ++count;
        return node;
    }

    void Clear()
    {
        Node* node = head;
        for (std::int32_t i = 0; i < count; ++i) {
            Node* following = node->next;
            spare.push_back(node);
            node = following;
        }
        count = 0;
        head = tail = cursor = nullptr;
    }

    // The node n steps from the head, or none past the end.
    Node* At(std::int32_t n) const
    {
        if (n < 0 || n >= count)
            return nullptr;
        Node* node = head;
        while (n-- > 0)
            node = node->next;
        return node;
    }

    // Unlinks `node`, whose predecessor in the ring is `previous`, and keeps
    // head, tail and cursor on live nodes.
    void Remove(Node* previous, Node* node)
    {
        if (count == 1) {
            Clear();
            return;
        }
        previous->next = node->next;
        if (head == node)
            head = node->next;
        if (tail == node)
            tail = previous;
        if (cursor == node)
            cursor = node->next;
        --count;
        spare.push_back(node);
    }

private:
    Node* Acquire()
    {
        if (!spare.empty()) {
            Node* node = spare.back();
            spare.pop_back();
            return node;
        }
        storage.push_back(std::make_unique<Node>());
        return storage.back().get();
    }

    std::vector<std::unique_ptr<Node>> storage;  // every node ever made
    std::vector<Node*> spare;                    // nodes not in the ring
};
